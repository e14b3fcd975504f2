#pragma once

#include "common/OscAddress.h"
#include "core/io/IAudioReceiverFactory.h"

#include <QList>

class RecordingAudioReceiver;

// Makes recording input points and keeps what each request asked for.
class RecordingAudioReceiverFactory : public KestruneCore::IAudioReceiverFactory
{
public:
    struct Request
    {
        bool lcr = false;
        Common::OscAddress address{QString()};
        Kestrune::Core::InternalSocketType type = Kestrune::Core::InternalSocketType::ChannelInput;
        KestruneCore::IInternalSocketInfo* socketInfo = nullptr;
        Kestrune::Core::DataLoadScope scope = Kestrune::Core::DataLoadScope::NotStored;
        QList<std::shared_ptr<KestruneCore::IMeter>> meters;
        QObject* parent = nullptr;
        RecordingAudioReceiver* receiver = nullptr;
    };

    QList<Request> requests;

    KestruneCore::IAudioReceiver* createAudioReceiver(const Common::OscAddress& address,
                                                      Kestrune::Core::InternalSocketType type,
                                                      KestruneCore::IInternalSocketInfo* socketInfo,
                                                      Kestrune::Core::DataLoadScope scope,
                                                      const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
                                                      const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
                                                      QObject* parent) override;
    KestruneCore::IAudioReceiver* createLcrReceiver(const Common::OscAddress& address,
                                                    Kestrune::Core::InternalSocketType type,
                                                    KestruneCore::IInternalSocketInfo* socketInfo,
                                                    Kestrune::Core::DataLoadScope scope,
                                                    const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
                                                    const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
                                                    const std::shared_ptr<KestruneCore::IMeter>& centerMeter,
                                                    QObject* parent) override;
};
