#pragma once

#include "core/console/IAudioChannel.h"
#include "core/console/SoloBusType.h"
#include "core/console/SoloMode.h"

namespace KestruneCore {

class IAudioReceiver;

// A listening bus: an audio strip of its own that hears every solo of the console, keeps
// whether anything is soloed at all, and plays its no-solo source while nothing is.
class ISoloChannel : public IAudioChannel
{
    Q_OBJECT

public:
    using IAudioChannel::IAudioChannel;
    ~ISoloChannel() override = default;

    // The bus's input while nothing is soloed.
    virtual IAudioReceiver* noSoloSource() const = 0;
    virtual bool preFaderListenEnabled() const = 0;
    virtual void setPreFaderListenEnabled(bool enabled) = 0;
    virtual SoloBusType soloBus() const = 0;
    virtual SoloMode soloMode() const = 0;
    virtual void setSoloMode(SoloMode mode) = 0;
    // Soloed channels on either bus, directly or through a control group.
    virtual unsigned int totalNumberOfSoloedChannelsInAllBusses() = 0;

signals:
    void preFaderListenEnabledChanged(bool new_value);
    void soloModeChanged(KestruneCore::SoloMode oldSoloMode, KestruneCore::SoloMode newSoloMode);
    void globalSoloStateChanged(bool soloActivated);
};

} // namespace KestruneCore
