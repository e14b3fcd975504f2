#pragma once

#include "core/processing/IValvoraFactory.h"

#include <memory>

namespace KestruneCore {

class IMeterFactory;

// Builds a channel's tube block with its meter at the channel's tube address.
class ValvoraFactory : public IValvoraFactory
{
    Q_OBJECT

public:
    explicit ValvoraFactory(std::shared_ptr<IMeterFactory> meterFactory, QObject* parent = nullptr);

    IValvora* createValvora(IConsoleState* consoleState, IOscAddressBuilder* builder, quint16 channelNumber,
                            ChannelType channelType, QObject* parent) override;

private:
    std::shared_ptr<IMeterFactory> m_meterFactory;
};

} // namespace KestruneCore
