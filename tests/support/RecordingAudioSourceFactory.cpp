#include "tests/support/RecordingAudioSourceFactory.h"

#include "tests/support/RecordingAudioSource.h"

std::unique_ptr<Kestrune::Core::IAudioSource> RecordingAudioSourceFactory::createAudioSource(
    const Common::OscAddress& address, Kestrune::Core::InternalSocketType type,
    KestruneCore::IInternalSocketInfo* socketInfo, const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
    const std::shared_ptr<KestruneCore::IMeter>& rightMeter, Kestrune::Core::DataLoadScope scope)
{
    auto source = std::make_unique<RecordingAudioSource>();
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
    requests << Request{true, address, type, socketInfo, {leftMeter, rightMeter, centerMeter}, scope, source.get()};
    return source;
}
