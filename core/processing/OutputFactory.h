#pragma once

#include "core/processing/IOutputFactory.h"

#include <memory>

namespace Kestrune::Core {
class IAudioSourceFactory;
}

namespace KestruneCore {

class IMeterFactory;

// Builds a channel's output stage with its meter and its sender sockets: three of each on
// the master, two elsewhere.
class OutputFactory : public IOutputFactory
{
    Q_OBJECT

public:
    OutputFactory(std::shared_ptr<Kestrune::Core::IAudioSourceFactory> audioSourceFactory,
                  std::shared_ptr<IMeterFactory> meterFactory, QObject* parent = nullptr);

    IOutput* createOutput(IConsoleState* consoleState, IOutputOscAddressBuilder* builder, quint16 channelNumber,
                          ChannelType channelType, IInternalSocketInfo* socketInfo, QObject* parent) override;

private:
    std::shared_ptr<Kestrune::Core::IAudioSourceFactory> m_audioSourceFactory;
    std::shared_ptr<IMeterFactory> m_meterFactory;
};

} // namespace KestruneCore
