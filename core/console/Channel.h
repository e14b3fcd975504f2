#pragma once

#include "common/ClampToRange.h"
#include "core/console/ChannelCopyScope.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/ISoloBus.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace KestruneCore {

class IChannelLoadScope;

// What every channel kind shares, over I, the kind's own interface: name, fader, mute,
// solo, width, crossfade time, and the membership of control groups with the gain, mute
// and solo that follow from it. A kind supplies type, channelType, scope, defaultName and
// defaultStereoState.
//
// The control-group list is read from the GUI thread, the recall worker and the crossfade
// thread: every access takes the list's lock, which is released before any signal is
// emitted or any group or solo bus is called.
template <typename I>
class Channel : public I
{
public:
    // The combined gain of fader and control groups stays within this range.
    static constexpr float MaximumTotalGain = 30.0f;

    Channel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber,
            IChannelLoadScope* channelLoadScope, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
        : I(consoleState, loadScope, parent)
        , m_engineChannelId(engineChannelId)
        , m_channelNumber(channelNumber)
        , m_channelLoadScope(channelLoadScope)
    {
    }

    // ISoloable

    bool soloed() const override
    {
        if (m_soloed)
            return true;
        return !m_soloClearedAgainstControlGroup && controlGroupSolo();
    }

    void setSoloed(bool soloed) override
    {
        if (this->soloed() == soloed)
            return;
        if (!controlGroupSolo()) {
            m_soloed = soloed;
        } else if (!soloed) {
            // The group keeps its solo; this member alone stops following it.
            m_soloClearedAgainstControlGroup = true;
            m_soloed = false;
        } else {
            m_soloClearedAgainstControlGroup = false;
        }
        announceSolo(soloed);
    }

    bool directlySoloed() const override { return m_soloed; }
    SoloBusType soloTargetBus() const override { return m_soloTargetBus; }

    void setSoloTargetBus(SoloBusType bus) override
    {
        if (bus == m_soloTargetBus)
            return;
        setSoloed(false);
        m_soloClearedAgainstControlGroup = false;
        m_soloTargetBus = bus;
        emit this->soloTargetBusChanged(bus);
    }

    void registerSoloBus(ISoloBus* soloBus) override
    {
        if (soloBus && std::find(m_soloBuses.begin(), m_soloBuses.end(), soloBus) == m_soloBuses.end())
            m_soloBuses.push_back(soloBus);
    }

    // IChannel

    unsigned short engineChannelId() const override { return m_engineChannelId; }

    void setName(const QString& name) override
    {
        const QString cut = name.left(Kestrune::Core::Limits::Channel::Name::Length::Max);
        {
            // Plug-ins read the name from their own thread: it changes only under the lock.
            std::lock_guard<std::mutex> lock(m_nameLock);
            if (cut == m_name && !this->forceUpdate())
                return;
            m_name = cut;
        }
        emit this->nameChanged(cut);
    }

    float controlGroupGain() const override
    {
        float sum = 0.0f;
        for (IControlGroupChannel* group : listedControlGroups())
            sum += group->faderGain();
        return sum;
    }

    // Built on the fader as it reads (clamped): a gang may have pushed the stored value past
    // the fader's range, and that excess is only the gang's memory of its offsets.
    float totalGain() const override
    {
        const float fader = gainPropertyGetter();
        if (fader <= ChannelGainLimits::Min)
            return ChannelGainLimits::Min;
        return Kestrune::Common::clampToRange(fader + controlGroupGain(), ChannelGainLimits::Min, MaximumTotalGain);
    }

    void setFaderGain(float gain) override
    {
        this->faderGainProperty.setValue(gain, this->forceUpdate(), Kestrune::Common::ValueChangeReason::Direct);
    }

    void setFaderTouched(bool touched) override
    {
        this->faderGainProperty.setLoadEnabled(!touched);
        if (touched)
            this->faderGainProperty.crossfadeRunning().store(false);
    }

    bool muted() const override { return m_muted; }

    bool totalMuteEnabled() const override
    {
        if (m_controlGroupsSuspended || m_dataLoading || m_mutePressedDuringControlGroupMute)
            return m_muted;
        return m_muted || anyListedGroup([](const IControlGroupChannel* group) { return group->muted(); });
    }

    void setMuted(bool muted) override { writeMuted(muted, this->forceUpdate(), GangingMode::FollowDelta); }

    bool inControlGroup() const override
    {
        if (m_controlGroupsSuspended)
            return false;
        std::lock_guard<std::mutex> lock(m_controlGroupLock);
        return !m_controlGroups.empty();
    }

    bool controlGroupMute() const override
    {
        return !m_controlGroupsSuspended
            && anyListedGroup([](const IControlGroupChannel* group) { return group->muted(); });
    }

    bool controlGroupSolo() const override
    {
        return !m_controlGroupsSuspended
            && anyListedGroup([](const IControlGroupChannel* group) { return group->soloed(); });
    }

    void suspendControlGroups() override { m_controlGroupsSuspended = true; }

    void resumeControlGroups() override
    {
        m_controlGroupsSuspended = false;
        emit this->totalMuteEnabledChanged();
    }

    void startDataLoad() override { m_dataLoading = true; }

    void endDataLoad() override
    {
        m_dataLoading = false;
        emit this->totalMuteEnabledChanged();
    }

    IChannelLoadScope* channelLoadScope() const override { return m_channelLoadScope; }

    void copy(const Kestrune::Core::ICopyableChannel& source, const Kestrune::Core::ChannelCopyScope& scope,
              Kestrune::Core::ICopyLimitReporter*) override
    {
        if (isOwnCopyInterface(source))
            return;
        using Kestrune::Common::ValueChangeReason;
        if (scope.stereo() && source.stereoMode() != stereoMode()) {
            if (this->audioModeSetter(source.stereoMode()))
                this->stereoModeProperty.notifyObservers(this->audioModeGetter(), ValueChangeReason::Direct);
        }
        if (scope.name())
            setName(source.name());
        if (scope.gain()) {
            this->faderGainProperty.crossfadeRunning().store(false);
            const float delta = this->gainPropertySetter(source.faderGain());
            if (delta != 0.0f)
                this->faderGainProperty.notifyObservers(this->gainPropertyGetter(), delta, ValueChangeReason::Copy);
        }
        if (scope.mute())
            writeMuted(source.muted(), false, GangingMode::NoFollow);
    }

    float gainPropertySetter(const float& gain) override
    {
        const float clamped = Kestrune::Common::clampToRange(gain, ChannelGainLimits::Min, ChannelGainLimits::Max);
        const float delta = clamped - m_faderGain;
        if (m_faderGain == clamped && !this->forceUpdate())
            return delta;
        m_faderGain = clamped;
        emit this->totalGainChanged(totalGain());
        return delta;
    }

    // Unclamped on purpose: the gang keeps its members' relative offsets even where one of
    // them has run into the end of its range.
    float gainPropertyGangDeltaSetter(const float& delta) override
    {
        m_faderGain += delta;
        emit this->totalGainChanged(totalGain());
        return delta;
    }

    float gainPropertyGetter() const override
    {
        return Kestrune::Common::clampToRange(m_faderGain, ChannelGainLimits::Min, ChannelGainLimits::Max);
    }

    // Only the master takes LCR and LRM; any other channel keeps its mode. The property's
    // observers announce the change.
    bool audioModeSetter(const Kestrune::Core::ChannelMode& mode) override
    {
        using Kestrune::Core::ChannelMode;
        ChannelMode result = mode;
        if ((mode == ChannelMode::LCR || mode == ChannelMode::LRM) && this->type() != ChannelType::Master)
            result = m_stereoMode;
        if (result == m_stereoMode && !this->forceUpdate())
            return false;
        m_stereoMode = result;
        return true;
    }

    Kestrune::Core::ChannelMode audioModeGetter() const override { return m_stereoMode; }

    void setDefaults() override
    {
        using Kestrune::Common::ValueChangeReason;
        this->CoreObject::setDefaults();
        this->faderGainProperty.setValue(defaultFaderGain(), this->forceUpdate(), ValueChangeReason::Direct);
        setMuted(false);
        setSoloed(false);
        if (m_soloTargetBus != SoloBusType::SoloBus1) {
            setSoloed(false);
            m_soloClearedAgainstControlGroup = false;
            m_soloTargetBus = SoloBusType::SoloBus1;
            emit this->soloTargetBusChanged(m_soloTargetBus);
        }
        this->stereoModeProperty.setValue(defaultStereoState(), this->forceUpdate(), ValueChangeReason::Defaults);
        setName(defaultName());
        this->crossfadeTimeProperty.setValue(std::chrono::milliseconds(0), this->forceUpdate(),
                                             ValueChangeReason::Direct);
        m_soloClearedAgainstControlGroup = false;
        // Membership ends with each group's own reset, which makes the channel leave. Until
        // then the channel stays connected, so that a channel reset alone still follows the
        // groups it is listed in.
        if (!listedControlGroups().empty()) {
            announceControlGroupState();
            emit this->totalMuteEnabledChanged();
            emit this->inControlGroupChanged();
        }
    }

    // Added after the kind's own interface.

    unsigned short channelNumber() const override { return m_channelNumber; }
    QString name() const override
    {
        std::lock_guard<std::mutex> lock(m_nameLock);
        return m_name;
    }
    Kestrune::Core::ChannelMode stereoMode() const override { return this->stereoModeProperty.value(); }
    float faderGain() const override { return this->faderGainProperty.value(); }

    void addToControlGroup(IControlGroupChannel* group) override
    {
        if (!group)
            return;
        bool wasEmpty = false;
        bool appended = false;
        {
            std::lock_guard<std::mutex> lock(m_controlGroupLock);
            wasEmpty = m_controlGroups.empty();
            if (std::find(m_controlGroups.begin(), m_controlGroups.end(), group) == m_controlGroups.end()) {
                m_controlGroups.push_back(group);
                appended = true;
            }
        }
        if (appended) {
            QObject::connect(group, &IChannel::faderGainChanged, this, &Channel::controlGroupGainStateChanged);
            QObject::connect(group, &IChannel::mutedChanged, this, &Channel::controlGroupMuteStateChanged);
            QObject::connect(group, &ISoloable::soloedChanged, this, &Channel::controlGroupSoloStateChanged);
            group->addMember(this);
        }

        announceControlGroupState();
        if (!m_controlGroupsSuspended && wasEmpty && appended)
            emit this->inControlGroupChanged();

        if (group->muted()) {
            m_muteBeforeControlGroupMute = m_muted;
        } else if (!anyListedGroup([](const IControlGroupChannel* listed) { return listed->muted(); })) {
            releaseMutePressedDuringControlGroupMute();
        }
        emit this->controlGroupMuteChanged();
        emit this->totalMuteEnabledChanged();

        if (group->soloed())
            controlGroupSoloStateChanged(true);
    }

    void removeFromControlGroup(IControlGroupChannel* group) override
    {
        if (!group)
            return;
        bool nowEmpty = false;
        {
            std::lock_guard<std::mutex> lock(m_controlGroupLock);
            const auto listed = std::find(m_controlGroups.begin(), m_controlGroups.end(), group);
            if (listed == m_controlGroups.end())
                return;
            m_controlGroups.erase(listed);
            nowEmpty = m_controlGroups.empty();
        }
        QObject::disconnect(group, nullptr, this, nullptr);
        group->removeMember(this);

        announceControlGroupState();
        emit this->totalMuteEnabledChanged();
        if (nowEmpty && !m_controlGroupsSuspended)
            emit this->inControlGroupChanged();
    }

    virtual Kestrune::Core::ChannelMode defaultStereoState() const = 0;
    virtual QString defaultName() const = 0;
    virtual float defaultFaderGain() const { return ChannelGainLimits::Min; }

    // Connected to the signals of each control group the channel belongs to.

    void controlGroupGainStateChanged()
    {
        emit this->controlGroupGainChanged(controlGroupGain());
        emit this->totalGainChanged(totalGain());
    }

    void controlGroupMuteStateChanged(bool muted)
    {
        if (muted) {
            m_muteBeforeControlGroupMute = m_muted;
        } else {
            if (anyListedGroup([](const IControlGroupChannel* group) { return group->muted(); }))
                return;
            releaseMutePressedDuringControlGroupMute();
        }
        emit this->controlGroupMuteChanged();
        emit this->totalMuteEnabledChanged();
    }

    void controlGroupSoloStateChanged(bool soloed)
    {
        if (controlGroupSolo()) {
            // Another group still holds the solo.
            if (!soloed)
                return;
            m_soloed = false;
            m_soloClearedAgainstControlGroup = false;
            emit this->soloedChanged(true);
            emit this->controlGroupSoloChanged();
            return;
        }
        if (soloed) {
            m_soloed = false;
            m_soloClearedAgainstControlGroup = false;
        }
        emit this->soloedChanged(soloed);
        emit this->controlGroupSoloChanged();
    }

protected:
    // The fader gain as stored, which a gang may have pushed past the fader's range.
    float storedFaderGain() const { return m_faderGain; }
    void storeFaderGain(float gain) { m_faderGain = gain; }

    bool isOwnCopyInterface(const Kestrune::Core::ICopyableChannel& source) const
    {
        return &source == static_cast<const Kestrune::Core::ICopyableChannel*>(this);
    }

    // Un-solos the channel when its width changes.
    void dropSolo()
    {
        if (controlGroupSolo())
            m_soloClearedAgainstControlGroup = true;
        m_soloed = false;
        announceSolo(false);
    }

    std::vector<IControlGroupChannel*> listedControlGroups() const
    {
        std::lock_guard<std::mutex> lock(m_controlGroupLock);
        return m_controlGroups;
    }

private:
    template <typename Predicate>
    bool anyListedGroup(Predicate predicate) const
    {
        const std::vector<IControlGroupChannel*> groups = listedControlGroups();
        return std::any_of(groups.begin(), groups.end(), predicate);
    }

    void announceSolo(bool soloed)
    {
        emit this->soloedChanged(soloed);
        // A solo bus may register further listeners while it is told; those hear the next change.
        const std::vector<ISoloBus*> soloBuses = m_soloBuses;
        for (ISoloBus* soloBus : soloBuses)
            soloBus->soloableSoloStateChanged(this, soloed);
    }

    void announceControlGroupState()
    {
        emit this->totalGainChanged(totalGain());
        emit this->controlGroupGainChanged(controlGroupGain());
        announceSolo(soloed());
    }

    void writeMuted(bool muted, bool force, GangingMode gangingMode)
    {
        const bool heldByGroup = !m_controlGroupsSuspended
            && anyListedGroup([](const IControlGroupChannel* group) { return group->muted(); });
        if (muted == m_muted && !force && !heldByGroup)
            return;
        if (heldByGroup)
            m_mutePressedDuringControlGroupMute = true;
        m_muted = muted;
        emit this->mutedChanged(muted, gangingMode);
        if (!m_controlGroupsSuspended)
            emit this->totalMuteEnabledChanged();
    }

    // The last control-group mute has gone: a mute pressed only while the group held the
    // channel muted is dropped, a mute from before the group mute stays.
    void releaseMutePressedDuringControlGroupMute()
    {
        if (!m_muteBeforeControlGroupMute && m_mutePressedDuringControlGroupMute && m_muted) {
            m_muted = false;
            // Announced, so that the stored record and the views drop the mute as well;
            // the other gang members leave their groups' mutes the same way.
            emit this->mutedChanged(false, GangingMode::NoFollow);
        }
        m_mutePressedDuringControlGroupMute = false;
    }

    const unsigned short m_engineChannelId;
    const unsigned short m_channelNumber;
    QString m_name;
    Kestrune::Core::ChannelMode m_stereoMode = Kestrune::Core::ChannelMode::Mono;
    float m_faderGain = ChannelGainLimits::Min;
    // The mute and solo state is written by a recall or session load on its worker and read
    // by the engine connector's calls and the scene in their own thread.
    std::atomic<bool> m_muted{false};
    bool m_muteBeforeControlGroupMute = false;
    std::atomic<bool> m_mutePressedDuringControlGroupMute{false};
    std::atomic<bool> m_soloed{false};
    mutable std::mutex m_controlGroupLock;
    mutable std::mutex m_nameLock;
    std::vector<IControlGroupChannel*> m_controlGroups;
    SoloBusType m_soloTargetBus = SoloBusType::SoloBus1;
    // Set by the recall worker, read by whoever asks for the total mute.
    std::atomic<bool> m_controlGroupsSuspended{false};
    std::atomic<bool> m_dataLoading{false};
    IChannelLoadScope* m_channelLoadScope;
    std::vector<ISoloBus*> m_soloBuses;
    bool m_soloClearedAgainstControlGroup = false;
};

} // namespace KestruneCore
