/*
 * Supplies one address builder each for the high-pass and low-pass filter, both using the same
 * channel id and base address but a different word.
 */
#include "core/console/PassbandOscAddressBuilder.h"

#include "core/console/OscAddressBuilder.h"

namespace KestruneCore {

PassbandOscAddressBuilder::PassbandOscAddressBuilder(quint16 id, const Common::OscAddress& base,
                                                     const QString& highPassWord, const QString& lowPassWord,
                                                     QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_base(base)
    , m_highPassWord(highPassWord)
    , m_lowPassWord(lowPassWord)
{
}

quint16 PassbandOscAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress PassbandOscAddressBuilder::build()
{
    return Common::OscAddress(QStringLiteral("/"), QString());
}

IOscAddressBuilder* PassbandOscAddressBuilder::highPassFilterOscAddressBuilder()
{
    // Each call creates a new builder, owned by this object through the Qt parent, so repeated
    // calls add children that live until this object is destroyed.
    return new OscAddressBuilder(m_id, m_base, m_highPassWord, this);
}

IOscAddressBuilder* PassbandOscAddressBuilder::lowPassFilterOscAddressBuilder()
{
    return new OscAddressBuilder(m_id, m_base, m_lowPassWord, this);
}

} // namespace KestruneCore
