/*
 * Gives read access to a list of equalisers that is fixed at construction, together with the
 * model's address.
 */
#include "core/processing/GraphicEqualiserModel.h"

namespace KestruneCore {

GraphicEqualiserModel::GraphicEqualiserModel(const Common::OscAddress& address,
                                             const QList<IGraphicEqualiser*>& equalisers, QObject* parent)
    : IGraphicEqualiserModel(parent)
    , m_address(address)
    , m_equalisers(equalisers)
{
}

IGraphicEqualiser* GraphicEqualiserModel::graphicEq(int index) const
{
    // QList::at needs a valid index, so the range is checked first: with 16 equalisers, 0 to 15
    // give an equaliser, -1 and 16 give null.
    return index >= 0 && index < m_equalisers.size() ? m_equalisers.at(index) : nullptr;
}

int GraphicEqualiserModel::graphicEqCount() const
{
    return m_equalisers.size();
}

Common::OscAddress GraphicEqualiserModel::address() const
{
    return m_address;
}

} // namespace KestruneCore
