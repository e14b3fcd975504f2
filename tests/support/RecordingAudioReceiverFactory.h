/*
 * Declares a receiver factory with a log of its requests, so code that asks for input points can
 * run against recording ones and be checked afterwards. Each create call adds one Request, whose
 * receiver field leads to the object made, and from there to its sockets and its recorded calls.
 */
#pragma once

#include "common/OscAddress.h"
#include "core/io/IAudioReceiverFactory.h"

#include <QList>

#include <memory>

// Declared only, since this header uses both through pointers; code that looks inside a receiver
// or the route controller has to include their own headers.
class RecordingAudioReceiver;
class RecordingSocketRouteController;

namespace KestruneCore {
class IConsoleState;
}

// Makes recording input points over real internal receiver sockets ("leftsource",
// "rightsource" and "centersource" below the address, with the given meters, type,
// information and scope) and keeps what each request asked for.
class RecordingAudioReceiverFactory : public KestruneCore::IAudioReceiverFactory
{
public:
    explicit RecordingAudioReceiverFactory(KestruneCore::IConsoleState* consoleState = nullptr);

    // The arguments of one create call together with the receiver it returned.
    struct Request
    {
        bool lcr = false;
        Common::OscAddress address{QString()};
        Kestrune::Core::InternalSocketType type = Kestrune::Core::InternalSocketType::ChannelInput;
        KestruneCore::IInternalSocketInfo* socketInfo = nullptr;
        Kestrune::Core::DataLoadScope scope = Kestrune::Core::DataLoadScope::NotStored;
        // Two entries (left, right) or, when lcr is true, three (left, right, center). The shared
        // pointers keep the meters alive as long as the request is kept.
        QList<std::shared_ptr<KestruneCore::IMeter>> meters;
        QObject* parent = nullptr;
        // Not owned: read it only while the receiver's own parent keeps it alive.
        RecordingAudioReceiver* receiver = nullptr;
    };

    // In call order, with both kinds of receiver in one list, so requests.last() is the newest.
    QList<Request> requests;
    KestruneCore::IConsoleState* consoleState;
    // Told of every route change of the sockets made here.
    std::shared_ptr<RecordingSocketRouteController> routeController;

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
