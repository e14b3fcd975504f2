/*
 * Builds two- and three-socket output points by asking the local socket factory for one internal
 * sender socket per side and handing the sockets to a new source. Both public methods get their
 * first two sockets from createLeftAndRight, so the two kinds of source treat that pair alike.
 * Each socket has its own address and meter, while type, socket info and scope are the same for
 * the whole source. The caller owns the returned source.
 */
#include "core/io/AudioSourceFactory.h"

#include "common/OscAddress.h"
#include "core/io/AudioSource.h"
#include "core/io/ILocalSocketFactory.h"
#include "core/io/LcrSource.h"

#include <QString>

namespace Kestrune::Core {

namespace {
// Each name is combined with the caller's address to form the address of one socket, so changing a
// name changes the address that socket is created with.
const QString LeftName = QStringLiteral("left");
const QString RightName = QStringLiteral("right");
const QString CenterName = QStringLiteral("center");
} // namespace

AudioSourceFactory::AudioSourceFactory(std::shared_ptr<ILocalSocketFactory> localSocketFactory)
    : m_localSocketFactory(std::move(localSocketFactory))
{
}

std::unique_ptr<IAudioSource> AudioSourceFactory::createAudioSource(const ::Common::OscAddress& address,
                                                                    InternalSocketType type,
                                                                    KestruneCore::IInternalSocketInfo* socketInfo,
                                                                    const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
                                                                    const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
                                                                    DataLoadScope scope)
{
    auto [left, right] = createLeftAndRight(address, type, socketInfo, leftMeter, rightMeter, scope);
    return std::make_unique<AudioSource>(std::move(left), std::move(right));
}

std::unique_ptr<ILcrAudioSource> AudioSourceFactory::createLcrSource(const ::Common::OscAddress& address,
                                                                     InternalSocketType type,
                                                                     KestruneCore::IInternalSocketInfo* socketInfo,
                                                                     const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
                                                                     const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
                                                                     const std::shared_ptr<KestruneCore::IMeter>& centerMeter,
                                                                     DataLoadScope scope)
{
    auto [left, right] = createLeftAndRight(address, type, socketInfo, leftMeter, rightMeter, scope);
    // Requested in a statement of its own, after the pair is complete. Written as an argument of
    // the make_unique call, its order against other arguments would not be fixed by the language.
    auto center = m_localSocketFactory->createInternalSenderSocket(type, ::Common::OscAddress(address, CenterName),
                                                                   socketInfo, centerMeter, SocketMode::Center, scope);
    // The constructor takes the centre socket in the middle, which differs from the order of
    // creation.
    return std::make_unique<LcrSource>(std::move(left), std::move(center), std::move(right));
}

std::pair<std::shared_ptr<KestruneCore::ISenderSocket>, std::shared_ptr<KestruneCore::ISenderSocket>>
AudioSourceFactory::createLeftAndRight(const ::Common::OscAddress& address,
                                       InternalSocketType type,
                                       KestruneCore::IInternalSocketInfo* socketInfo,
                                       const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
                                       const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
                                       DataLoadScope scope) const
{
    // The pair starts in the two stereo modes whatever the caller needs; a mono output point takes
    // a later setStereoMode call on the finished source.
    auto left = m_localSocketFactory->createInternalSenderSocket(type, ::Common::OscAddress(address, LeftName),
                                                                 socketInfo, leftMeter, SocketMode::Left, scope);
    auto right = m_localSocketFactory->createInternalSenderSocket(type, ::Common::OscAddress(address, RightName),
                                                                  socketInfo, rightMeter, SocketMode::Right, scope);
    return {std::move(left), std::move(right)};
}

} // namespace Kestrune::Core
