#pragma once

#include "core/io/IAudioReceiverFactory.h"

#include <QObject>

#include <memory>
#include <utility>

namespace Kestrune::Core {
class ILocalSocketFactory;
}

namespace KestruneCore {

class IReceiverSocket;

// Makes input points from internal receiver sockets of the local socket factory, which
// also files them with the internal port, the socket registry and the recall scopes.
class AudioReceiverFactory : public QObject, public IAudioReceiverFactory
{
public:
    AudioReceiverFactory(std::shared_ptr<Kestrune::Core::ILocalSocketFactory> localSocketFactory,
                         QObject* parent = nullptr);

    IAudioReceiver* createAudioReceiver(const Common::OscAddress& address,
                                        Kestrune::Core::InternalSocketType type,
                                        IInternalSocketInfo* socketInfo,
                                        Kestrune::Core::DataLoadScope scope,
                                        const std::shared_ptr<IMeter>& leftMeter,
                                        const std::shared_ptr<IMeter>& rightMeter,
                                        QObject* parent) override;
    // Creates left, right, centre in that order.
    IAudioReceiver* createLcrReceiver(const Common::OscAddress& address,
                                      Kestrune::Core::InternalSocketType type,
                                      IInternalSocketInfo* socketInfo,
                                      Kestrune::Core::DataLoadScope scope,
                                      const std::shared_ptr<IMeter>& leftMeter,
                                      const std::shared_ptr<IMeter>& rightMeter,
                                      const std::shared_ptr<IMeter>& centerMeter,
                                      QObject* parent) override;

private:
    // Made in this order: left, then right.
    std::pair<std::shared_ptr<IReceiverSocket>, std::shared_ptr<IReceiverSocket>> createLeftAndRight(
        const Common::OscAddress& address,
        Kestrune::Core::InternalSocketType type,
        IInternalSocketInfo* socketInfo,
        Kestrune::Core::DataLoadScope scope,
        const std::shared_ptr<IMeter>& leftMeter,
        const std::shared_ptr<IMeter>& rightMeter) const;

    std::shared_ptr<Kestrune::Core::ILocalSocketFactory> m_localSocketFactory;
};

} // namespace KestruneCore
