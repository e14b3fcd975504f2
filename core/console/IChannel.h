#pragma once

#include "common/Limits.h"
#include "common/Property.h"
#include "core/console/ChannelMode.h"
#include "core/console/ChannelType.h"
#include "core/console/IControlGroupMember.h"
#include "core/console/ICopyableChannel.h"
#include "core/console/ISoloable.h"
#include "core/processing/GangingMode.h"

#include <QString>

#include <chrono>

namespace Kestrune::Core {
class ChannelCopyScope;
class ICopyLimitReporter;
} // namespace Kestrune::Core

namespace KestruneCore {

class IChannelLoadScope;

// A console channel (input, bus, master, matrix, control group or solo): name, fader,
// mute, solo, width and recall crossfade time, and its membership of control groups with
// the gain, mute and solo that follow from it.
class IChannel : public ISoloable, public Kestrune::Core::IControlGroupMember, public Kestrune::Core::ICopyableChannel
{
    Q_OBJECT

public:
    IChannel(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);
    ~IChannel() override = default;

    // Inputs from 0, buses from 64, master 88, matrix from 89, solo from 100; control groups 10000.
    virtual unsigned short engineChannelId() const = 0;
    // Longer names are cut to the first 18 characters.
    virtual void setName(const QString& name) = 0;
    // The sum of the faders of the control groups the channel belongs to.
    virtual float controlGroupGain() const = 0;
    // The fader with the control groups' gain, -150..30 dB; a closed fader stays closed.
    virtual float totalGain() const = 0;
    virtual void setFaderGain(float gain) = 0;
    // A fader under the user's hand is neither recalled nor moved by a crossfade.
    virtual void setFaderTouched(bool touched) = 0;
    bool muted() const override = 0;
    // What the channel's audio follows: the own mute or a control group's mute.
    virtual bool totalMuteEnabled() const = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool inControlGroup() const = 0;
    virtual bool controlGroupMute() const = 0;
    virtual bool controlGroupSolo() const = 0;
    // A recall loads a channel's stored values with its control groups suspended: the
    // channel then behaves as if it belonged to none.
    virtual void suspendControlGroups() = 0;
    virtual void resumeControlGroups() = 0;
    // Marks the channel while a recall loads it: its total mute then follows its own mute
    // alone. The end announces the total mute again.
    virtual void startDataLoad() = 0;
    virtual void endDataLoad() = 0;
    virtual IChannelLoadScope* channelLoadScope() const = 0;
    // The reporter is handed to the blocks that need a limited engine resource; it may be null.
    virtual void copy(const Kestrune::Core::ICopyableChannel& source, const Kestrune::Core::ChannelCopyScope& scope,
                      Kestrune::Core::ICopyLimitReporter* reporter) = 0;

    // The fader gain and the width keep no value in their properties: these reach the owner's.
    // The gain setters return the change they applied.
    virtual float gainPropertySetter(const float& gain) = 0;
    virtual float gainPropertyGangDeltaSetter(const float& delta) = 0;
    virtual float gainPropertyGetter() const = 0;
    virtual bool audioModeSetter(const Kestrune::Core::ChannelMode& mode) = 0;
    virtual Kestrune::Core::ChannelMode audioModeGetter() const = 0;

    Kestrune::Common::Property<float, ChannelGainLimits, true> faderGainProperty;
    Kestrune::Common::Property<std::chrono::milliseconds, Kestrune::Core::Limits::Channel::Crossfade, false>
        crossfadeTimeProperty;
    Kestrune::Common::Property<Kestrune::Core::ChannelMode, Kestrune::Common::OnlyCustomSetGet, false>
        stereoModeProperty;

signals:
    void nameChanged(const QString& new_name);
    void faderGainChanged(float gain, float delta);
    void crossfadeTimeChanged(std::chrono::milliseconds value);
    void stereoModeChanged(Kestrune::Core::ChannelMode new_mode);
    // FollowDelta from setMuted, NoFollow from a copy.
    void mutedChanged(bool muted, KestruneCore::GangingMode gangingMode);
    void totalMuteEnabledChanged();
    void controlGroupGainChanged(float gain);
    void totalGainChanged(float total_gain);
    void inControlGroupChanged();
    void controlGroupMuteChanged();
    void controlGroupSoloChanged();
};

} // namespace KestruneCore

// The crossfade time of a channel reaches other threads with crossfadeTimeChanged.
Q_DECLARE_METATYPE(std::chrono::milliseconds)
