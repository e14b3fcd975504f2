#pragma once

#include "core/console/IChannelBusSendsAddressBuilder.h"

namespace KestruneCore {

class ChannelBusSendsAddressBuilder : public QObject, public IChannelBusSendsAddressBuilder
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::IChannelBusSendsAddressBuilder KestruneCore::IOscAddressBuilder)

public:
    ChannelBusSendsAddressBuilder(quint16 id, const Common::OscAddress& base, QObject* parent);

    quint16 engineChannelId() const override;
    Common::OscAddress build() override;
    // The send's node is named by the bus id; the bus must not be null.
    IOscAddressBuilder* createChannelSendAddressBuilderFor(IBus* bus) override;

private:
    const quint16 m_id;
    const Common::OscAddress m_base;
};

} // namespace KestruneCore
