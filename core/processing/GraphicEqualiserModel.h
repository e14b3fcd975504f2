#pragma once

#include "core/processing/IGraphicEqualiserModel.h"

#include <QList>

namespace KestruneCore {

class GraphicEqualiserModel : public IGraphicEqualiserModel
{
    Q_OBJECT

public:
    // The equalisers are QObject children of the factory's parent, not ours.
    GraphicEqualiserModel(const Common::OscAddress& address, const QList<IGraphicEqualiser*>& equalisers,
                          QObject* parent = nullptr);

    IGraphicEqualiser* graphicEq(int index) const override;
    int graphicEqCount() const override;
    Common::OscAddress address() const override;

private:
    const Common::OscAddress m_address;
    const QList<IGraphicEqualiser*> m_equalisers;
};

} // namespace KestruneCore
