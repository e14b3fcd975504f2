#include "core/io/AudioReceiverFactory.h"

#include "common/OscAddress.h"
#include "core/io/ILocalSocketFactory.h"
#include "core/io/LCRReceiver.h"

#include <QString>

#include <utility>

namespace KestruneCore {

namespace {
const QString LeftName = QStringLiteral("leftsource");
const QString RightName = QStringLiteral("rightsource");
const QString CenterName = QStringLiteral("centersource");
} // namespace

AudioReceiverFactory::AudioReceiverFactory(std::shared_ptr<Kestrune::Core::ILocalSocketFactory> localSocketFactory,
                                           QObject* parent)
    : QObject(parent)
    , m_localSocketFactory(std::move(localSocketFactory))
{
}

IAudioReceiver* AudioReceiverFactory::createAudioReceiver(const Common::OscAddress& address,
                                                          Kestrune::Core::InternalSocketType type,
                                                          IInternalSocketInfo* socketInfo,
                                                          Kestrune::Core::DataLoadScope scope,
                                                          const std::shared_ptr<IMeter>& leftMeter,
                                                          const std::shared_ptr<IMeter>& rightMeter,
                                                          QObject* parent)
{
    using Kestrune::Core::SocketMode;
    auto left = m_localSocketFactory->createInternalReceiverSocket(type, Common::OscAddress(address, LeftName),
                                                                   socketInfo, leftMeter, SocketMode::Left, scope);
    auto right = m_localSocketFactory->createInternalReceiverSocket(type, Common::OscAddress(address, RightName),
                                                                    socketInfo, rightMeter, SocketMode::Right, scope);
    return new AudioReceiver(std::move(left), std::move(right), parent);
}

IAudioReceiver* AudioReceiverFactory::createLcrReceiver(const Common::OscAddress& address,
                                                        Kestrune::Core::InternalSocketType type,
                                                        IInternalSocketInfo* socketInfo,
                                                        Kestrune::Core::DataLoadScope scope,
                                                        const std::shared_ptr<IMeter>& leftMeter,
                                                        const std::shared_ptr<IMeter>& rightMeter,
                                                        const std::shared_ptr<IMeter>& centerMeter,
                                                        QObject* parent)
{
    using Kestrune::Core::SocketMode;
    auto left = m_localSocketFactory->createInternalReceiverSocket(type, Common::OscAddress(address, LeftName),
                                                                   socketInfo, leftMeter, SocketMode::Left, scope);
    auto right = m_localSocketFactory->createInternalReceiverSocket(type, Common::OscAddress(address, RightName),
                                                                    socketInfo, rightMeter, SocketMode::Right, scope);
    auto center = m_localSocketFactory->createInternalReceiverSocket(type, Common::OscAddress(address, CenterName),
                                                                     socketInfo, centerMeter, SocketMode::Center, scope);
    return new LCRReceiver(std::move(left), std::move(right), std::move(center), parent);
}

} // namespace KestruneCore
