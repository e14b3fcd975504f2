/*
 * Presents one core channel as a strip for the scene: most calls are forwarded to the core, with a
 * neutral answer when there is none. The constructor also looks for the core's audio and gang
 * interfaces, and the methods that depend on them test those pointers. Fader and rotary touches
 * are counted here, and the strip's place in the banks lives in session data held by a weak
 * reference. Copying from another strip and loading a preset both end in the core's copy method.
 */
#include "ui/strip/Channel.h"

#include "common/ValueChangeReason.h"
#include "core/console/ChannelCopyScope.h"
#include "core/console/IAudioChannel.h"
#include "core/console/IChannel.h"
#include "core/console/IGangableChannel.h"
#include "database/session/IUiChannelData.h"
#include "ui/copy/ChannelCopyMonitor.h"
#include "ui/copy/ChannelCopyScopeModel.h"
#include "ui/presets/Preset.h"
#include "ui/strip/Gang.h"
#include "ui/strip/GangMembership.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace UserInterface {

namespace {

using Kestrune::Common::ValueChangeReason;
using KestruneCore::SoloBusType;

// Answered for a bank, index or pin position when the session data is absent or gone.
constexpr int NoPlace = -1;
// Total gains this close to 0 dB read as 0 dB.
constexpr float UnityGainSnap = 0.09f;

} // namespace

// Makes a strip with no parts, such as an equaliser or inserts; the wiring to the core is still
// done by the constructor it delegates to.
Channel::Channel(KestruneCore::IChannel* core, QObject* parent)
    : Channel(core, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr, nullptr, nullptr, nullptr, parent)
{
}

Channel::~Channel() = default;

KestruneCore::IChannel* Channel::target() const
{
    return m_core;
}

// An implicit conversion to the copy interface; it lets copy() take any strip as a source, and a
// null core stays null.
Kestrune::Core::ICopyableChannel* Channel::asCopyable() const
{
    return m_core;
}

Channel::Channel(KestruneCore::IChannel* core, AudioReceiver* inputSockets, Input* input, Valvora* valvora,
                 Output* output, Insert* preInsert, Insert* postInsert, Insert* recordingInsert, Equaliser* equaliser,
                 MultiDynamics* multiDynamics, KeyedDynamics* keyedDynamics, ChannelBusSends* sends,
                 GroupMembersModel* members, ChannelScope* safes, ISocketProperitesScope* socketPropertiesScope,
                 Kestrune::UI::ChannelAutoMixer* automixer, QObject* parent)
    : ISoloable(parent)
    , m_core(core)
    , m_inputSockets(inputSockets)
    , m_input(input)
    , m_valvora(valvora)
    , m_output(output)
    , m_preInsert(preInsert)
    , m_postInsert(postInsert)
    , m_recordingInsert(recordingInsert)
    , m_equaliser(equaliser)
    , m_multiDynamics(multiDynamics)
    , m_keyedDynamics(keyedDynamics)
    , m_sends(sends)
    , m_members(members)
    , m_safes(safes)
    , m_socketPropertiesScope(socketPropertiesScope)
    , m_automixer(automixer)
{
    // Both casts give null for a null core or one without the interface. Later methods take that
    // null to mean that the strip lacks the feature.
    m_audio = dynamic_cast<KestruneCore::IAudioChannel*>(core);
    m_gangable = dynamic_cast<KestruneCore::IGangableChannel*>(core);
    if (m_gangable) {
        // Direct: the gang signals go out in the thread that changed the gang.
        connect(m_gangable, &KestruneCore::IGangableChannel::currentGangChanged, this,
                [this] {
                    // All three properties are derived from the gang, so one change of gang
                    // announces them together.
                    emit belongsToGangChanged();
                    emit gangColorChanged();
                    emit gangIdChanged();
                },
                Qt::DirectConnection);
        connect(m_gangable, &KestruneCore::IGangableChannel::gangLockChanged, this, &Channel::gangLockChanged);
    }
    // A mono channel cannot keep a one-sided polarity inversion.
    connect(
        this, &Channel::isStereoChanged, this,
        [this] {
            // The mode is read afresh from the core, and any mode other than Stereo counts as not
            // stereo.
            if (m_input && m_core)
                m_input->setIsStereo(m_core->stereoModeProperty.value() == Kestrune::Core::ChannelMode::Stereo);
        },
        Qt::DirectConnection);
}

bool Channel::soloEnabled() const
{
    return m_core && m_core->soloed();
}

void Channel::setSoloEnabled(bool enabled)
{
    if (m_core)
        m_core->setSoloed(enabled);
}

ISoloable::SoloBus Channel::soloTargetBus() const
{
    // Without a core the strip reports bus 1, so the toggles and the name always have a bus to
    // work with.
    if (!m_core)
        return Solo1;
    switch (m_core->soloTargetBus()) {
    case SoloBusType::BothSoloBuses:
        return Solo1AndSolo2;
    case SoloBusType::SoloBus2:
        return Solo2;
    case SoloBusType::SoloBus1:
        break;
    }
    return Solo1;
}

void Channel::setSoloTargetBus(SoloBus bus)
{
    if (m_core) {
        switch (bus) {
        case Solo1:
            m_core->setSoloTargetBus(SoloBusType::SoloBus1);
            break;
        case Solo2:
            m_core->setSoloTargetBus(SoloBusType::SoloBus2);
            break;
        case Solo1AndSolo2:
            m_core->setSoloTargetBus(SoloBusType::BothSoloBuses);
            break;
        }
    }
    // Emitted even when there is no core or the bus is unchanged, so a control that already moved
    // reads the real value again.
    emit soloBusChanged();
}

// Switches bus 1 on or off without ever leaving the strip on no bus. With only bus 1 set it moves
// to bus 2; with only bus 2 it goes to both; from both it drops bus 1.
void Channel::toggleSoloBus1()
{
    switch (soloTargetBus()) {
    case Solo1:
        setSoloTargetBus(Solo2);
        break;
    case Solo2:
        setSoloTargetBus(Solo1AndSolo2);
        break;
    case Solo1AndSolo2:
        setSoloTargetBus(Solo2);
        break;
    }
}

// The mirror of toggleSoloBus1: only bus 2 moves to bus 1, only bus 1 becomes both, and both drops
// bus 2.
void Channel::toggleSoloBus2()
{
    switch (soloTargetBus()) {
    case Solo2:
        setSoloTargetBus(Solo1);
        break;
    case Solo1:
        setSoloTargetBus(Solo1AndSolo2);
        break;
    case Solo1AndSolo2:
        setSoloTargetBus(Solo1);
        break;
    }
}

KestruneTypes::StripType Channel::type() const
{
    if (!m_core)
        return KestruneTypes::StripTypeEmpty;
    switch (m_core->channelType()) {
    case KestruneCore::ChannelType::Input:
        return KestruneTypes::StripTypeInput;
    case KestruneCore::ChannelType::ControlGroup:
        return KestruneTypes::StripTypeControlGroup;
    case KestruneCore::ChannelType::Master:
        return KestruneTypes::StripTypeMaster;
    case KestruneCore::ChannelType::Matrix:
        return KestruneTypes::StripTypeMatrix;
    case KestruneCore::ChannelType::Solo:
        return KestruneTypes::StripTypeSolo;
    case KestruneCore::ChannelType::Bus:
        break;
    }
    // A plain strip cannot tell aux from group: that is the bus strip's answer.
    return KestruneTypes::StripTypeEmpty;
}

// Does nothing: a plain strip's kind is given by its core, and only a subclass such as the bus
// strip can change it.
void Channel::setType(KestruneTypes::StripType)
{
}

bool Channel::belongsToGang() const
{
    // The controller gives a weak reference, so having no gang and having one that is already gone
    // look the same.
    return m_gangable && !m_gangable->gangController()->gang().expired();
}

QColor Channel::gangColor() const
{
    return m_gangable ? GangMembership::gangColorOf(m_gangable->gangController()->gang())
                      : QColor(Qt::transparent);
}

quint64 Channel::gangId() const
{
    return m_gangable ? GangMembership::gangIdOf(m_gangable->gangController()->gang()) : 0;
}

IGang* Channel::currentGang() const
{
    if (!m_gangable)
        return nullptr;
    // Taken once, so that the test and the new object refer to the same gang.
    auto gang = m_gangable->gangController()->gang();
    if (gang.expired())
        return nullptr;
    return new ChannelGang(std::move(gang));
}

bool Channel::assignToGang(IGang* gang)
{
    // Null and gangs of another kind both fail this cast and are refused with false.
    const auto* channelGang = dynamic_cast<ChannelGang*>(gang);
    if (!m_gangable || !channelGang)
        return false;
    // Joining and leaving differ only in this step, so each is passed as a callable to the shared
    // changeGang together with the announcement.
    const auto join = [wanted = channelGang->coreGang()](auto& controller) { return controller.join(wanted); };
    const auto announce = [this] { m_gangable->notifyCurrentGangChanged(); };
    return GangMembership::changeGang(m_gangable->gangController(), join, announce);
}

bool Channel::removeFromGang()
{
    if (!m_gangable)
        return false;
    const auto leave = [](auto& controller) { return controller.leave(); };
    const auto announce = [this] { m_gangable->notifyCurrentGangChanged(); };
    return GangMembership::changeGang(m_gangable->gangController(), leave, announce);
}

QString Channel::name() const
{
    return m_core ? m_core->name() : QString();
}

void Channel::setName(const QString& name)
{
    if (m_core)
        m_core->setName(name);
}

float Channel::totalGain() const
{
    const float gain = m_core ? m_core->totalGain() : 0.0f;
    // Not-a-number and values within 0.09 either side of zero read as 0: 0.05 and -0.09 become 0,
    // while 0.1 stays. Minus infinity is no such case and passes through.
    return std::isnan(gain) || std::fabs(gain) <= UnityGainSnap ? 0.0f : gain;
}

float Channel::faderGain() const
{
    // The fader's own gain, without the snapping that totalGain applies.
    return m_core ? m_core->faderGainProperty.value() : 0.0f;
}

void Channel::setFaderGain(float gain)
{
    if (m_core)
        m_core->setFaderGain(gain);
}

bool Channel::muteEnabled() const
{
    // Reads the core's total mute, whereas the setter writes the channel's own mute, so the value
    // read need not be the one last written.
    return m_core && m_core->totalMuteEnabled();
}

void Channel::setMuteEnabled(bool muted)
{
    if (m_core)
        m_core->setMuted(muted);
}

bool Channel::faderTouched() const
{
    return m_faderTouches != 0;
}

bool Channel::rotaryTouched() const
{
    return m_rotaryTouches != 0;
}

bool Channel::isStereo() const
{
    // Compares with one exact mode, so a mode that is neither mono nor stereo also reads as false.
    return stereoMode() == Stereo;
}

void Channel::setStereo(bool stereo)
{
    writeStereoMode(stereo ? Stereo : Mono);
}

Channel::ChannelMode Channel::stereoMode() const
{
    return m_core ? static_cast<ChannelMode>(m_core->stereoModeProperty.value()) : Mono;
}

void Channel::setStereoMode(ChannelMode mode)
{
    writeStereoMode(mode);
}

// The one place that writes the mode, for both the switch and the mode property. The cast relies
// on equal numbering of the two enumerations, as does the one in stereoMode().
void Channel::writeStereoMode(ChannelMode mode)
{
    if (m_core)
        m_core->stereoModeProperty.setValue(static_cast<Kestrune::Core::ChannelMode>(mode), false,
                                            ValueChangeReason::Direct);
}

bool Channel::inControlGroup() const
{
    return m_audio && m_audio->inControlGroup();
}

bool Channel::controlGroupMuted() const
{
    // inControlGroup() is true only with m_audio, which was cast from the core, so m_core needs no
    // test of its own here.
    return inControlGroup() && m_core->controlGroupMute();
}

bool Channel::controlGroupSoloed() const
{
    return inControlGroup() && m_core->controlGroupSolo();
}

KestruneTypes::SoloBusNumber Channel::soloBusNumber() const
{
    // Works by number only: the values of SoloBus and SoloBusNumber must stay the same.
    return static_cast<KestruneTypes::SoloBusNumber>(soloTargetBus());
}

QString Channel::soloBusName() const
{
    switch (soloTargetBus()) {
    case Solo1:
        return QStringLiteral("Solo 1");
    case Solo2:
        return QStringLiteral("Solo 2");
    case Solo1AndSolo2:
        return QStringLiteral("Solo 1+2");
    }
    return QString();
}

bool Channel::onSoloBus1() const
{
    // With both buses selected, this and onSoloBus2 are true together.
    return soloTargetBus() == Solo1 || soloTargetBus() == Solo1AndSolo2;
}

bool Channel::onSoloBus2() const
{
    return soloTargetBus() == Solo2 || soloTargetBus() == Solo1AndSolo2;
}

bool Channel::safeEnabled() const
{
    return m_core && m_core->safeEnabled();
}

void Channel::setSafeEnabled(bool enabled)
{
    if (m_core)
        m_core->enableSafe(enabled);
}

bool Channel::gangLock() const
{
    return m_gangable && m_gangable->gangLock();
}

Channel::EqDynOrder Channel::eqDynOrder() const
{
    // A strip without audio processing reports the equaliser first.
    return m_audio ? static_cast<EqDynOrder>(m_audio->eqDynamicsOrderProperty.value()) : EqualiserFirst;
}

void Channel::setEqDynOrder(EqDynOrder order)
{
    if (m_audio)
        m_audio->eqDynamicsOrderProperty.setValue(static_cast<Kestrune::Core::EqDynamicsOrder>(order), false,
                                                  ValueChangeReason::Direct);
}

float Channel::crossfadeTime() const
{
    // The core keeps milliseconds and the scene sees seconds: 1500 becomes 1.5.
    return m_core ? static_cast<float>(m_core->crossfadeTimeProperty.value().count()) / 1000.0f : 0.0f;
}

void Channel::setCrossfadeTime(float seconds)
{
    if (!m_core)
        return;
    // Not a number stores no time at all; the core clamps the top.
    const double clamped = std::isnan(seconds) ? 0.0 : std::min(std::max(static_cast<double>(seconds), 0.0), 1.0e6);
    // Fractions of a millisecond are dropped: 2.5 s gives 2500 ms and 0.0015 s gives 1 ms. The
    // bounds set above come before this cast, as a negative time becomes 0 and a value beyond the
    // range of long long would be undefined.
    const std::chrono::milliseconds time(static_cast<long long>(clamped * 1000.0));
    m_core->crossfadeTimeProperty.setValue(time, false, ValueChangeReason::Direct);
}

// Counts touches so that the fader stays touched until the last one ends. Two touches and two
// releases run 0, 1, 2, 1, 0, and only the first and last steps are announced.
void Channel::onFaderTouched(bool touched)
{
    const std::uint8_t before = m_faderTouches;
    if (touched) {
        // Stops at 255; wrapping round to 0 would make a held fader look released.
        if (m_faderTouches < UINT8_MAX)
            ++m_faderTouches;
    } else if (m_faderTouches > 0) {
        --m_faderTouches;
    }
    // The last condition covers a release with nothing held: the count stays 0, but the untouched
    // state is announced again.
    const bool tell = (before == 0 && m_faderTouches == 1) || (before == 1 && m_faderTouches == 0) ||
                      (!touched && before == 0);
    if (!tell)
        return;
    // Listeners connected directly run before the core is told of the new state.
    emit faderTouchedChanged();
    if (m_core)
        m_core->setFaderTouched(m_faderTouches != 0);
}

// Counts like the fader but announces every call, even when the touched state stays the same, and
// does not inform the core.
void Channel::onRotaryTouched(bool touched)
{
    if (touched) {
        if (m_rotaryTouches < UINT8_MAX)
            ++m_rotaryTouches;
    } else if (m_rotaryTouches > 0) {
        --m_rotaryTouches;
    }
    emit rotaryTouchedChanged();
}

void Channel::copy(Channel* from, Kestrune::UI::ChannelCopyScopeModel* scope, Kestrune::UI::ChannelCopyMonitor* monitor)
{
    // The source strip's own core may be missing, which ends the copy just as a missing strip
    // does.
    const Kestrune::Core::ICopyableChannel* source = from ? from->asCopyable() : nullptr;
    if (!source || !scope || !m_core)
        return;
    // The chosen scope is worked out against what the source offers. The monitor is not tested
    // here and goes on as given.
    m_core->copy(*source, scope->asCoreScope(source->scope()), monitor);
}

void Channel::load(Kestrune::UI::Preset* preset, Kestrune::UI::ChannelCopyScopeModel* scope,
                   Kestrune::UI::ChannelCopyMonitor* monitor)
{
    if (!preset || !scope || !m_core)
        return;
    // Made for this load only.
    const std::unique_ptr<Kestrune::Core::ICopyableChannel> source = preset->asChannelCopyable();
    // A preset that yields no channel source leaves the strip as it was.
    if (!source)
        return;
    // The source is destroyed when this method returns, so the core must be done with it by then.
    m_core->copy(*source, scope->asCoreScope(source->scope()), monitor);
}

quint16 Channel::channelNumber() const
{
    return m_core ? m_core->channelNumber() : 0;
}

KestruneCore::ChannelType Channel::coreChannelType() const
{
    // Without a core this says Input while type() says empty, so it cannot tell whether a channel
    // is there.
    return m_core ? m_core->channelType() : KestruneCore::ChannelType::Input;
}

AudioReceiver* Channel::inputSockets() const
{
    // This getter and those of the other parts return what the constructor was given; null means
    // that the strip has no such part.
    return m_inputSockets;
}

Input* Channel::input() const
{
    return m_input;
}

Valvora* Channel::valvora() const
{
    return m_valvora;
}

Output* Channel::output() const
{
    return m_output;
}

Insert* Channel::preProcessingInsert() const
{
    return m_preInsert;
}

Insert* Channel::postProcessingInsert() const
{
    return m_postInsert;
}

Insert* Channel::recordingInsert() const
{
    return m_recordingInsert;
}

Equaliser* Channel::equaliser() const
{
    return m_equaliser;
}

MultiDynamics* Channel::multiDynamics() const
{
    return m_multiDynamics;
}

KeyedDynamics* Channel::keyedDynamics() const
{
    return m_keyedDynamics;
}

ChannelBusSends* Channel::sends() const
{
    return m_sends;
}

GroupMembersModel* Channel::groupMembers() const
{
    return m_members;
}

ChannelScope* Channel::safes() const
{
    return m_safes;
}

ISocketProperitesScope* Channel::socketPropertiesScope() const
{
    return m_socketPropertiesScope;
}

Kestrune::UI::ChannelAutoMixer* Channel::channelAutomixer() const
{
    return m_automixer;
}

void Channel::setData(std::weak_ptr<KestruneDatabase::IUiChannelData>&& data)
{
    // Only a weak reference is kept, so the strip does not prolong the life of the session data.
    // No signal goes out here.
    m_data = std::move(data);
}

int Channel::indexInBank() const
{
    // Locking keeps the data alive for the length of the call.
    const auto data = m_data.lock();
    return data ? data->indexInBank() : NoPlace;
}

void Channel::setIndexInBank(int index)
{
    const auto data = m_data.lock();
    if (!data)
        return;
    // An equal index is neither stored nor announced, which stops a binding that writes back what
    // it has just read.
    if (data->indexInBank() == index)
        return;
    data->setIndexInBank(index);
    emit indexInBankChanged();
}

int Channel::assignedBankNumber() const
{
    const auto data = m_data.lock();
    return data ? data->assignedBankNumber() : NoPlace;
}

void Channel::setAssignedBankNumber(int number)
{
    const auto data = m_data.lock();
    // Without session data the number is dropped and no signal is sent.
    if (!data)
        return;
    if (data->assignedBankNumber() == number)
        return;
    data->setAssignedBankNumber(number);
    emit assignedBankNumberChanged();
}

int Channel::pinnedIndex() const
{
    const auto data = m_data.lock();
    return data ? data->pinnedIndex() : NoPlace;
}

void Channel::setPinnedIndex(int index)
{
    const auto data = m_data.lock();
    // Stored only when different, like the other two, but without a change signal.
    if (data && data->pinnedIndex() != index)
        data->setPinnedIndex(index);
}

} // namespace UserInterface
