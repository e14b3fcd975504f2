#pragma once

#include "common/OscAddress.h"
#include "core/io/IAudioSourceFactory.h"

#include <QList>

#include <memory>

class RecordingAudioSource;
class RecordingLcrAudioSource;

namespace KestruneCore {
class IConsoleState;
}

// Makes recording output points over real internal sender sockets ("left", "right" and
// "center" below the address, with the given meters, type, information and scope) and
// keeps what each request asked for.
class RecordingAudioSourceFactory : public Kestrune::Core::IAudioSourceFactory
{
public:
    explicit RecordingAudioSourceFactory(KestruneCore::IConsoleState* consoleState = nullptr);

    struct Request
    {
        bool lcr = false;
        Common::OscAddress address{QString()};
        Kestrune::Core::InternalSocketType type = Kestrune::Core::InternalSocketType::ChannelInput;
        KestruneCore::IInternalSocketInfo* socketInfo = nullptr;
        QList<std::shared_ptr<KestruneCore::IMeter>> meters;
        Kestrune::Core::DataLoadScope scope = Kestrune::Core::DataLoadScope::NotStored;
        // The source made for the request; valid while its owner keeps it.
        Kestrune::Core::IAudioSource* source = nullptr;
    };

    QList<Request> requests;
    KestruneCore::IConsoleState* consoleState;

    std::unique_ptr<Kestrune::Core::IAudioSource> createAudioSource(
        const Common::OscAddress& address, Kestrune::Core::InternalSocketType type,
        KestruneCore::IInternalSocketInfo* socketInfo, const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
        const std::shared_ptr<KestruneCore::IMeter>& rightMeter, Kestrune::Core::DataLoadScope scope) override;
    std::unique_ptr<Kestrune::Core::ILcrAudioSource> createLcrSource(
        const Common::OscAddress& address, Kestrune::Core::InternalSocketType type,
        KestruneCore::IInternalSocketInfo* socketInfo, const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
        const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
        const std::shared_ptr<KestruneCore::IMeter>& centerMeter, Kestrune::Core::DataLoadScope scope) override;
};
