#pragma once

#include "common/Limits.h"
#include "common/Property.h"
#include "core/console/ICopyableInputChannel.h"
#include "core/console/IGangableChannel.h"
#include "core/processing/AutomixerDevice.h"
#include "core/processing/AutomixerMode.h"

#include <memory>

namespace KestruneCore {

class IAudioReceiver;
class IMeter;

// One of the console's input channels: the gangable channel with its receiver, a recording
// insert and its membership of the automixer.
class IInputChannel : public IGangableChannel, public Kestrune::Core::ICopyableInputChannel
{
    Q_OBJECT

public:
    IInputChannel(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);
    ~IInputChannel() override = default;

    virtual IAudioReceiver* inputSockets() const = 0;
    virtual IInsert* recordingInsert() const = 0;
    // Whether the channel currently takes part in one of the automixer's mixers.
    virtual bool automixerActive() const = 0;
    virtual std::shared_ptr<IMeter> automixerShareMeter() const = 0;

    // The mixer the channel is meant to join; it takes part only while mono and while that
    // mixer is enabled on an automixer device.
    Kestrune::Common::Property<Kestrune::Core::AutomixerMode, Kestrune::Common::NoLimits, false> automixModeProperty;
    Kestrune::Common::Property<float, Kestrune::Core::Limits::Automixer::Weight, false> automixWeightProperty;

signals:
    void automixModeChanged(Kestrune::Core::AutomixerMode new_mode);
    void automixWeightChanged(float weight);
    void automixerActiveChanged();
    void automixModeForEngineChanged(Kestrune::Core::AutomixerMode new_mode, Kestrune::Core::AutomixerDevice device);
};

} // namespace KestruneCore
