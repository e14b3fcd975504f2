#include "tests/support/RecordingAudioReceiverFactory.h"

#include "tests/support/RecordingAudioReceiver.h"

KestruneCore::IAudioReceiver* RecordingAudioReceiverFactory::createAudioReceiver(
    const Common::OscAddress& address, Kestrune::Core::InternalSocketType type,
    KestruneCore::IInternalSocketInfo* socketInfo, Kestrune::Core::DataLoadScope scope,
    const std::shared_ptr<KestruneCore::IMeter>& leftMeter, const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
    QObject* parent)
{
    auto* receiver = new RecordingAudioReceiver(parent);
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
    requests << Request{true, address, type, socketInfo, scope, {leftMeter, rightMeter, centerMeter}, parent, receiver};
    return receiver;
}
