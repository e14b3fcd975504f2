/*
 * Declares how an input point gets its receiver sockets, in a two-socket form and a form with a
 * centre. Both methods return the same IAudioReceiver interface, so a caller tells the forms apart
 * by whether centerSocket() is empty.
 */
#pragma once

#include "core/console/DataLoadScope.h"
#include "core/io/InternalSocketType.h"

#include <memory>

class QObject;

namespace Common {
class OscAddress;
}

namespace KestruneCore {

class IAudioReceiver;
class IInternalSocketInfo;
class IMeter;

// Makes the receiver sockets of an input point under the owner's address: "leftsource"
// and "rightsource" (and "centersource"). The receiver belongs to the given parent.
class IAudioReceiverFactory
{
public:
    virtual ~IAudioReceiverFactory() = default;

    // The raw pointer is owned by the QObject parent: do not delete it or wrap it in a smart
    // pointer, and do not use it after the parent is gone. The scope stands before the meters
    // here, while IAudioSourceFactory takes it last.
    virtual IAudioReceiver* createAudioReceiver(const Common::OscAddress& address,
                                                Kestrune::Core::InternalSocketType type,
                                                IInternalSocketInfo* socketInfo,
                                                Kestrune::Core::DataLoadScope scope,
                                                const std::shared_ptr<IMeter>& leftMeter,
                                                const std::shared_ptr<IMeter>& rightMeter,
                                                QObject* parent) = 0;
    // The centre meter follows left and right. All three have the same type, so passing them in
    // the spoken order left, centre, right compiles but attaches the meters to the wrong sockets.
    virtual IAudioReceiver* createLcrReceiver(const Common::OscAddress& address,
                                              Kestrune::Core::InternalSocketType type,
                                              IInternalSocketInfo* socketInfo,
                                              Kestrune::Core::DataLoadScope scope,
                                              const std::shared_ptr<IMeter>& leftMeter,
                                              const std::shared_ptr<IMeter>& rightMeter,
                                              const std::shared_ptr<IMeter>& centerMeter,
                                              QObject* parent) = 0;
};

} // namespace KestruneCore
