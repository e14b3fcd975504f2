/*
 * Composes the OSC addresses for a channel's sends: the channel's base, then the bus send word,
 * then the bus id as decimal text. A bus with id 3 passes "3" as the last word.
 */
#include "core/console/ChannelBusSendsAddressBuilder.h"

#include "core/console/IBus.h"
#include "core/console/OscAddressBuilder.h"

namespace KestruneCore {

namespace {
const QString BusSendWord = QStringLiteral("bussend");
}

ChannelBusSendsAddressBuilder::ChannelBusSendsAddressBuilder(quint16 id, const Common::OscAddress& base,
                                                             QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_base(base)
{
}

quint16 ChannelBusSendsAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress ChannelBusSendsAddressBuilder::build()
{
    return Common::OscAddress(m_base, BusSendWord);
}

IOscAddressBuilder* ChannelBusSendsAddressBuilder::createChannelSendAddressBuilderFor(IBus* bus)
{
    // Checked only in builds with Qt assertions enabled; the next line dereferences the bus in all
    // builds.
    Q_ASSERT(bus);
    return new OscAddressBuilder(m_id, build(), QString::number(uint(bus->busId())), this);
}

} // namespace KestruneCore
