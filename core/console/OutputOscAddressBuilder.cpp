/*
 * Builds the address of a channel's output by joining the fixed word "output" to the base address,
 * and returns the channel id unchanged.
 */
#include "core/console/OutputOscAddressBuilder.h"

namespace KestruneCore {

const QString OutputOscAddressBuilder::Word = QStringLiteral("output");

OutputOscAddressBuilder::OutputOscAddressBuilder(quint16 id, const Common::OscAddress& base, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_base(base)
{
}

quint16 OutputOscAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress OutputOscAddressBuilder::build()
{
    return Common::OscAddress(m_base, Word);
}

} // namespace KestruneCore
