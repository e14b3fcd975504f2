/*
 * Wraps a core receiver in the facade a view binds to: an LcrReceiver if the core has a live
 * centre socket, otherwise a plain AudioReceiver. The socket facades are made first, because the
 * receiver facade takes them as constructor arguments, and the same parent is passed on for all of
 * them.
 */
#include "ui/io/AudioReceiverFactory.h"

#include "core/io/IAudioReceiver.h"
#include "core/io/IReceiverSocket.h"
#include "ui/io/ISocketFactory.h"
#include "ui/io/LcrReceiver.h"

namespace UserInterface {

AudioReceiverFactory::AudioReceiverFactory(ISocketFactory* socketFactory, QObject* parent)
    : QObject(parent)
    , m_socketFactory(socketFactory)
{
}

AudioReceiver* AudioReceiverFactory::createAudioReceiver(KestruneCore::IAudioReceiver* receiver, QObject* parent)
{
    // These stay empty for a null receiver, which then runs through the same code: both legs are
    // requested with an expired pointer and no centre is made.
    std::weak_ptr<KestruneCore::IReceiverSocket> left;
    std::weak_ptr<KestruneCore::IReceiverSocket> right;
    std::weak_ptr<KestruneCore::IReceiverSocket> center;
    if (receiver) {
        left = receiver->leftSocket();
        right = receiver->rightSocket();
        center = receiver->centerSocket();
    }
    // Both legs always exist; a missing one is the shared null receiver.
    auto leg = [&](const std::weak_ptr<KestruneCore::IReceiverSocket>& socket) {
        ReceiverSocket* facade = m_socketFactory->createReceiverSocketFor(socket, parent);
        return facade ? facade : m_socketFactory->createNullReceiverSocket(parent);
    };
    ReceiverSocket* leftFacade = leg(left);
    ReceiverSocket* rightFacade = leg(right);
    if (!center.expired()) {
        ReceiverSocket* centerFacade = m_socketFactory->createReceiverSocketFor(center, parent);
        return new LcrReceiver(receiver, leftFacade, rightFacade, centerFacade, parent);
    }
    return new AudioReceiver(receiver, leftFacade, rightFacade, parent);
}

} // namespace UserInterface
