/*
 * Builds recording receivers and fills them with real InternalReceiverSocket objects. Both create
 * methods go the same way: make the receiver, build one socket per side through receiverSocket,
 * append a Request and return the receiver. The sockets share the factory's route controller,
 * while each gets a socket controller of its own.
 */
#include "tests/support/RecordingAudioReceiverFactory.h"

#include "core/io/InternalReceiverSocket.h"
#include "tests/support/RecordingAudioReceiver.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingSocketRouteController.h"

using Kestrune::Core::SocketMode;

// The route controller is made once here so that all later sockets can report to the same one; a
// null console state is kept and handed on as it is.
RecordingAudioReceiverFactory::RecordingAudioReceiverFactory(KestruneCore::IConsoleState* consoleState)
    : consoleState(consoleState)
    , routeController(std::make_shared<RecordingSocketRouteController>())
{
}

namespace {

// Reads consoleState and routeController from the factory's public fields at the time of the call,
// so replacing either one affects only the sockets made afterwards.
std::shared_ptr<KestruneCore::IReceiverSocket> receiverSocket(
    const RecordingAudioReceiverFactory& factory, const Common::OscAddress& address, const char* name,
    Kestrune::Core::InternalSocketType type, KestruneCore::IInternalSocketInfo* socketInfo,
    const std::shared_ptr<KestruneCore::IMeter>& meter, SocketMode mode, Kestrune::Core::DataLoadScope scope)
{
    auto socket = std::make_shared<KestruneCore::InternalReceiverSocket>(
        factory.consoleState, std::make_shared<RecordingAudioSocketController>(), factory.routeController, type,
        Common::OscAddress(address, QString::fromLatin1(name)), socketInfo, meter, mode, scope);
    // The object name repeats the last part of the address, so a side can be told by its QObject
    // name.
    socket->setObjectName(QString::fromLatin1(name));
    return socket;
}

} // namespace

KestruneCore::IAudioReceiver* RecordingAudioReceiverFactory::createAudioReceiver(
    const Common::OscAddress& address, Kestrune::Core::InternalSocketType type,
    KestruneCore::IInternalSocketInfo* socketInfo, Kestrune::Core::DataLoadScope scope,
    const std::shared_ptr<KestruneCore::IMeter>& leftMeter, const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
    QObject* parent)
{
    // No smart pointer holds the receiver; its lifetime is left to the parent given here.
    auto* receiver = new RecordingAudioReceiver(parent);
    receiver->left = receiverSocket(*this, address, "leftsource", type, socketInfo, leftMeter, SocketMode::Left, scope);
    receiver->right =
        receiverSocket(*this, address, "rightsource", type, socketInfo, rightMeter, SocketMode::Right, scope);
    // The values must follow the field order of Request, as this is aggregate initialisation.
    requests << Request{false, address, type, socketInfo, scope, {leftMeter, rightMeter}, parent, receiver};
    return receiver;
}

KestruneCore::IAudioReceiver* RecordingAudioReceiverFactory::createLcrReceiver(
    const Common::OscAddress& address, Kestrune::Core::InternalSocketType type,
    KestruneCore::IInternalSocketInfo* socketInfo, Kestrune::Core::DataLoadScope scope,
    const std::shared_ptr<KestruneCore::IMeter>& leftMeter, const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
    const std::shared_ptr<KestruneCore::IMeter>& centerMeter, QObject* parent)
{
    auto* receiver = new RecordingAudioReceiver(parent);
    receiver->left = receiverSocket(*this, address, "leftsource", type, socketInfo, leftMeter, SocketMode::Left, scope);
    receiver->right =
        receiverSocket(*this, address, "rightsource", type, socketInfo, rightMeter, SocketMode::Right, scope);
    // Only this path fills center; a receiver from createAudioReceiver leaves it empty, so its
    // centerSocket() locks to null.
    receiver->center =
        receiverSocket(*this, address, "centersource", type, socketInfo, centerMeter, SocketMode::Center, scope);
    // The meters are listed left, right, center, so meters[2] is the center one.
    requests << Request{true, address, type, socketInfo, scope, {leftMeter, rightMeter, centerMeter}, parent, receiver};
    return receiver;
}
