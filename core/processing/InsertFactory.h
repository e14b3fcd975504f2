#pragma once

#include "core/processing/IInsertFactory.h"

#include <memory>

namespace Kestrune::Core {
class IAudioSourceFactory;
}

namespace KestruneCore {

class IAudioReceiverFactory;
class IMeterFactory;

// Builds an insert with its send and return points. Insert sockets carry no level of their
// own, so every socket gets the shared disabled meter. Adds nothing to the meta-object of
// its interface.
class InsertFactory : public IInsertFactory
{
public:
    InsertFactory(IAudioReceiverFactory* audioReceiverFactory,
                  std::shared_ptr<Kestrune::Core::IAudioSourceFactory> audioSourceFactory,
                  std::shared_ptr<IMeterFactory> meterFactory, QObject* parent = nullptr);

    IInsert* createInsert(IConsoleState* consoleState, IInsertOscAddressBuilder* builder, quint16 channelNumber,
                          ChannelType channelType, IInternalSocketInfo* socketInfo, QObject* parent) override;

private:
    IAudioReceiverFactory* m_audioReceiverFactory;
    std::shared_ptr<Kestrune::Core::IAudioSourceFactory> m_audioSourceFactory;
    std::shared_ptr<IMeterFactory> m_meterFactory;
};

} // namespace KestruneCore
