/*
 * Builds complete receivers from an address, a socket type and one meter per leg. The local socket
 * factory makes one internal receiver socket for each leg, and the sockets are then handed to a
 * new AudioReceiver or LCRReceiver. Both kinds get left and right from createLeftAndRight(), so
 * these two legs are set up alike in either. Type, socket information and load scope are the same
 * for all legs; address name, meter and mode differ.
 */
#include "core/io/AudioReceiverFactory.h"

#include "common/OscAddress.h"
#include "core/io/ILocalSocketFactory.h"
#include "core/io/LCRReceiver.h"

#include <QString>

#include <utility>

namespace KestruneCore {

namespace {
// Each name is combined with the receiver's address to give a leg its own address, so the three
// must stay distinct, and changing one changes the address its sockets are created with.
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

// The new receiver is parented to the object passed in, not to this factory. With a null parent
// the caller has to delete it.
IAudioReceiver* AudioReceiverFactory::createAudioReceiver(const Common::OscAddress& address,
                                                          Kestrune::Core::InternalSocketType type,
                                                          IInternalSocketInfo* socketInfo,
                                                          Kestrune::Core::DataLoadScope scope,
                                                          const std::shared_ptr<IMeter>& leftMeter,
                                                          const std::shared_ptr<IMeter>& rightMeter,
                                                          QObject* parent)
{
    auto [left, right] = createLeftAndRight(address, type, socketInfo, scope, leftMeter, rightMeter);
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
    auto [left, right] = createLeftAndRight(address, type, socketInfo, scope, leftMeter, rightMeter);
    auto center = m_localSocketFactory->createInternalReceiverSocket(type, Common::OscAddress(address, CenterName),
                                                                     socketInfo, centerMeter,
                                                                     Kestrune::Core::SocketMode::Center, scope);
    // The constructor takes the centre last, although AudioReceiver visits it first when it
    // collects senders.
    return new LCRReceiver(std::move(left), std::move(right), std::move(center), parent);
}

std::pair<std::shared_ptr<IReceiverSocket>, std::shared_ptr<IReceiverSocket>> AudioReceiverFactory::createLeftAndRight(
    const Common::OscAddress& address,
    Kestrune::Core::InternalSocketType type,
    IInternalSocketInfo* socketInfo,
    Kestrune::Core::DataLoadScope scope,
    const std::shared_ptr<IMeter>& leftMeter,
    const std::shared_ptr<IMeter>& rightMeter) const
{
    using Kestrune::Core::SocketMode;
    // The sockets start out in Left and Right mode whatever width the channel will have; a mono
    // receiver needs setStereoMode() afterwards.
    auto left = m_localSocketFactory->createInternalReceiverSocket(type, Common::OscAddress(address, LeftName),
                                                                   socketInfo, leftMeter, SocketMode::Left, scope);
    auto right = m_localSocketFactory->createInternalReceiverSocket(type, Common::OscAddress(address, RightName),
                                                                    socketInfo, rightMeter, SocketMode::Right, scope);
    // Both pointers have the same type, so the compiler would not notice a swap here or where the
    // pair is unpacked. The moves are needed to avoid copying, since locals inside a braced return
    // are not moved implicitly.
    return {std::move(left), std::move(right)};
}

} // namespace KestruneCore
