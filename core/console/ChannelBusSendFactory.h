/*
 * Makes bus sends, each with its own panner, and announces them through a signal inherited from
 * the interface. Everything that varies per send arrives as an argument, so the only state kept is
 * the panner factory.
 */
#pragma once

#include "core/console/IChannelBusSendFactory.h"

#include <memory>

namespace Kestrune::Core {
class IPannerFactory;
}

namespace KestruneCore {

class ChannelBusSendFactory : public IChannelBusSendFactory
{
    Q_OBJECT

public:
    explicit ChannelBusSendFactory(std::shared_ptr<Kestrune::Core::IPannerFactory> pannerFactory,
                                   QObject* parent = nullptr);

    IChannelBusSend* createChannelBusSendFor(IOscAddressBuilder* addressBuilder, IBus* bus,
                                             IConsoleState* consoleState, quint16 channelNumber,
                                             ChannelType channelType, QObject* parent) override;

private:
    std::shared_ptr<Kestrune::Core::IPannerFactory> m_pannerFactory;
};

} // namespace KestruneCore
