/*
 * Builds recording sources around real InternalSenderSocket objects and logs each request. The two
 * create methods make the source, give it one socket per side through senderSocket, note the
 * request and hand the source to the caller as a unique_ptr. The sockets get the factory's console
 * state, and each has a recording socket controller of its own.
 */
#include "tests/support/RecordingAudioSourceFactory.h"

#include "core/io/InternalSenderSocket.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingAudioSource.h"

namespace {

using Kestrune::Core::SocketMode;

// The name and the mode are separate arguments and nothing here compares them, so callers must
// pass a matching pair, such as "left" with SocketMode::Left.
std::shared_ptr<KestruneCore::ISenderSocket> senderSocket(KestruneCore::IConsoleState* consoleState,
                                                          const Common::OscAddress& address, const char* name,
                                                          Kestrune::Core::InternalSocketType type,
                                                          KestruneCore::IInternalSocketInfo* socketInfo,
                                                          const std::shared_ptr<KestruneCore::IMeter>& meter,
                                                          SocketMode mode, Kestrune::Core::DataLoadScope scope)
{
    return std::make_shared<KestruneCore::InternalSenderSocket>(
        consoleState, std::make_shared<RecordingAudioSocketController>(), type,
        Common::OscAddress(address, QString::fromLatin1(name)), socketInfo, meter, mode, scope);
}

} // namespace

// Keeps the pointer without owning it; sockets made later receive the same one, null included.
RecordingAudioSourceFactory::RecordingAudioSourceFactory(KestruneCore::IConsoleState* consoleState)
    : consoleState(consoleState)
{
}

std::unique_ptr<Kestrune::Core::IAudioSource> RecordingAudioSourceFactory::createAudioSource(
    const Common::OscAddress& address, Kestrune::Core::InternalSocketType type,
    KestruneCore::IInternalSocketInfo* socketInfo, const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
    const std::shared_ptr<KestruneCore::IMeter>& rightMeter, Kestrune::Core::DataLoadScope scope)
{
    auto source = std::make_unique<RecordingAudioSource>();
    source->left = senderSocket(consoleState, address, "left", type, socketInfo, leftMeter, SocketMode::Left, scope);
    source->right =
        senderSocket(consoleState, address, "right", type, socketInfo, rightMeter, SocketMode::Right, scope);
    // The raw pointer is taken with get() before the return gives the source away, and the request
    // does not own it. The scope comes after the meters here, unlike in the receiver factory's
    // Request, so the two initialisers are not interchangeable.
    requests << Request{false, address, type, socketInfo, {leftMeter, rightMeter}, scope, source.get()};
    return source;
}

std::unique_ptr<Kestrune::Core::ILcrAudioSource> RecordingAudioSourceFactory::createLcrSource(
    const Common::OscAddress& address, Kestrune::Core::InternalSocketType type,
    KestruneCore::IInternalSocketInfo* socketInfo, const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
    const std::shared_ptr<KestruneCore::IMeter>& rightMeter, const std::shared_ptr<KestruneCore::IMeter>& centerMeter,
    Kestrune::Core::DataLoadScope scope)
{
    auto source = std::make_unique<RecordingLcrAudioSource>();
    source->left = senderSocket(consoleState, address, "left", type, socketInfo, leftMeter, SocketMode::Left, scope);
    source->right =
        senderSocket(consoleState, address, "right", type, socketInfo, rightMeter, SocketMode::Right, scope);
    // The center socket needs the RecordingLcrAudioSource made above; the plain source has no
    // field for it.
    source->center =
        senderSocket(consoleState, address, "center", type, socketInfo, centerMeter, SocketMode::Center, scope);
    // The meters run left, right, center, so meters[2] belongs to the center socket. The source is
    // stored as an IAudioSource pointer, so reaching its center socket through the request takes a
    // cast.
    requests << Request{true, address, type, socketInfo, {leftMeter, rightMeter, centerMeter}, scope, source.get()};
    return source;
}
