/*
 * Implements the input channel on top of the gangable channel, and above all turns the stored
 * automixer wish into the membership the automixer is told about. Changes of wish, mixer switches,
 * device and channel width all lead to sendAutomixerModeToEngine, which works out the membership
 * afresh and passes on only differences. The weight travels on its own path, straight from its
 * property to the automixer. A change of device also repeats the current state, because an
 * unchanged membership would otherwise not be sent again. Defaults, resets and copies write only
 * the properties and leave the membership to follow from them.
 */
#include "core/console/InputChannel.h"

#include "common/BatchedConnection.h"
#include "core/io/IAudioReceiver.h"
#include "core/processing/IAutomixer.h"

namespace KestruneCore {

using Kestrune::Common::BatchedConnection;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::AutomixerDevice;
using Kestrune::Core::AutomixerMode;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::IAutomixer;

InputChannel::InputChannel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber,
                           IAudioReceiver* inputSockets, IInput* input, IValvora* valvora, IOutput* output,
                           IInsert* insertA, IInsert* insertB, IInsert* recordingInsert, IEqualiser* equaliser,
                           IMultiBandDynamics* multiBandDynamics, IKeyedDynamics* keyedDynamics,
                           Kestrune::Core::IPanner* panner, IChannelBusSends* busSends,
                           IChannelLoadScope* channelLoadScope,
                           const std::shared_ptr<IGangControllerFactory>& gangControllerFactory,
                           std::shared_ptr<IAutomixer> automixer, std::shared_ptr<IMeter> automixerShareMeter,
                           QObject* parent)
    : GangableChannel(consoleState, engineChannelId, channelNumber, input, valvora, output, insertA, insertB,
                      equaliser, multiBandDynamics, keyedDynamics, panner, channelLoadScope,
                      Kestrune::Core::DataLoadScope::Recalled, parent)
    , m_inputSockets(inputSockets)
    , m_recordingInsert(recordingInsert)
    , m_automixer(std::move(automixer))
    , m_automixerShareMeter(std::move(automixerShareMeter))
{
    setBusSends(busSends);
    createGangController(gangControllerFactory.get());

    BatchedConnection::connect(this, &IInputChannel::automixModeChanged, this,
                               &InputChannel::updateAutomixerModeForEngine);
    // The weight is passed on whether or not the channel takes part at the moment. The connection
    // is made even without an automixer, hence the check inside.
    BatchedConnection::connect(this, &IInputChannel::automixWeightChanged, this, [this](float weight) {
        if (m_automixer)
            m_automixer->setAutomixerMemberWeight(this->engineChannelId(), weight);
    });
    // Without an automixer there is nothing to listen to, and the membership can only work out as
    // MixerOff.
    if (m_automixer) {
        IAutomixer* automixerObject = m_automixer.get();
        BatchedConnection::connect(automixerObject, &IAutomixer::mixerAEnabledChanged, this,
                                   &InputChannel::updateAutomixerModeForEngine);
        BatchedConnection::connect(automixerObject, &IAutomixer::mixerBEnabledChanged, this,
                                   &InputChannel::updateAutomixerModeForEngine);
        // Re-evaluated before the new device learns the member.
        BatchedConnection::connect(automixerObject, &IAutomixer::automixerDeviceChanged, this,
                                   &InputChannel::updateAutomixerModeForEngine);
        BatchedConnection::connect(automixerObject, &IAutomixer::automixerDeviceChanged, this,
                                   &InputChannel::onAutomixerDeviceChanged);
        BatchedConnection::connect(automixerObject, &IAutomixer::resetMemberWeightForMixer, this,
                                   &InputChannel::resetAutomixerWeightForMixer);
        BatchedConnection::connect(automixerObject, &IAutomixer::resetAllMemberWeights, this,
                                   &InputChannel::resetAutomixerWeight);
    }
}

IAudioReceiver* InputChannel::inputSockets() const
{
    return m_inputSockets;
}

IInsert* InputChannel::recordingInsert() const
{
    return m_recordingInsert;
}

bool InputChannel::automixerActive() const
{
    return m_automixerActive;
}

std::shared_ptr<IMeter> InputChannel::automixerShareMeter() const
{
    return m_automixerShareMeter;
}

const Kestrune::Core::ICopyableAudioReceiver* InputChannel::copyableInputSockets() const
{
    return m_inputSockets;
}

const Kestrune::Core::ICopyableInsert* InputChannel::copyableRecordingInsert() const
{
    return m_recordingInsert;
}

AutomixerMode InputChannel::automixMode() const
{
    return automixModeProperty.value();
}

float InputChannel::automixWeight() const
{
    return automixWeightProperty.value();
}

ChannelType InputChannel::type() const
{
    return ChannelType::Input;
}

ChannelType InputChannel::channelType() const
{
    return ChannelType::Input;
}

Kestrune::Core::ChannelCopyScope InputChannel::scope() const
{
    return Kestrune::Core::ChannelCopyScope::ForInputChannel();
}

ChannelMode InputChannel::defaultStereoState() const
{
    return ChannelMode::Mono;
}

QString InputChannel::defaultName() const
{
    // Channel number 3 gives "Input 3".
    return QStringLiteral("Input %1").arg(channelNumber());
}

void InputChannel::setDefaults()
{
    GangableChannel::setDefaults();
    automixModeProperty.setValue(AutomixerMode::MixerOff, false, ValueChangeReason::Direct);
    automixWeightProperty.setValue(0.0f, false, ValueChangeReason::Direct);
}

void InputChannel::copy(const Kestrune::Core::ICopyableChannel& source, const Kestrune::Core::ChannelCopyScope& scope,
                        Kestrune::Core::ICopyLimitReporter* reporter)
{
    if (isOwnCopyInterface(source))
        return;
    GangableChannel::copy(source, scope, reporter);
    // A source that is not an input channel has already had its shared settings copied by the base
    // class; only the parts specific to inputs are left out.
    const auto* inputSource = dynamic_cast<const Kestrune::Core::ICopyableInputChannel*>(&source);
    if (!inputSource)
        return;
    if (scope.inputSockets() && inputSource->copyableInputSockets() && m_inputSockets)
        m_inputSockets->copy(*inputSource->copyableInputSockets(), scope.inputSockets());
    if (scope.recordInsert() && inputSource->copyableRecordingInsert() && m_recordingInsert)
        m_recordingInsert->copy(*inputSource->copyableRecordingInsert(), scope.recordInsert());
    // The wish is copied, not the source's actual membership. If a mono channel on mixer A is
    // copied to a channel that stays stereo, the target stores MixerA but remains out of the mix
    // until it becomes mono.
    if (scope.amm()) {
        automixModeProperty.setValue(inputSource->automixMode(), false, ValueChangeReason::Copy);
        automixWeightProperty.setValue(inputSource->automixWeight(), false, ValueChangeReason::Copy);
    }
}

bool InputChannel::audioModeSetter(const ChannelMode& mode)
{
    // A stereo channel never takes part: it leaves the automixer before it widens.
    if (m_automixerActive && mode == ChannelMode::Stereo)
        sendAutomixerModeToEngine(true);
    // The base class decides which width really holds, so the mode is read back afterwards, and
    // the insert and receiver follow that result instead of the requested mode.
    const bool changed = GangableChannel::audioModeSetter(mode);
    const ChannelMode held = audioModeGetter();
    if (m_recordingInsert)
        m_recordingInsert->setStereoMode(held);
    if (m_inputSockets)
        m_inputSockets->setStereoMode(held);
    // Joining waits until the insert and the receiver have the mono width. This also brings back a
    // channel that left above for a stereo request if the base class kept it mono.
    if (held == ChannelMode::Mono && automixModeProperty.value() != AutomixerMode::MixerOff)
        sendAutomixerModeToEngine(false);
    return changed;
}

void InputChannel::updateAutomixerModeForEngine()
{
    // Here the width is read from the property, whereas audioModeSetter passes it in, since there
    // the channel must count as stereo before the new width is set.
    sendAutomixerModeToEngine(stereoModeProperty.value() == ChannelMode::Stereo);
}

void InputChannel::resetAutomixerWeightForMixer(Kestrune::Core::MixerType mixer)
{
    // The stored wish decides, not the actual membership, so a stereo channel that wishes for
    // mixer A also loses its weight when mixer A is reset.
    const AutomixerMode wish = automixModeProperty.value();
    if ((mixer == Kestrune::Core::MixerType::A && wish == AutomixerMode::MixerA)
        || (mixer == Kestrune::Core::MixerType::B && wish == AutomixerMode::MixerB))
        automixWeightProperty.setValue(0.0f, false, ValueChangeReason::Direct);
}

void InputChannel::resetAutomixerWeight()
{
    automixWeightProperty.setValue(0.0f, false, ValueChangeReason::Direct);
}

// Repeats the channel's state for the newly chosen device. Going from one device to another with
// mixer A enabled on both sides leaves the membership at MixerA, so sendAutomixerModeToEngine
// returns early and the new device would hear nothing of this member.
void InputChannel::onAutomixerDeviceChanged()
{
    if (!m_automixer)
        return;
    // A channel that is out is still reported as MixerOff, but needs neither the engine signal nor
    // a weight.
    if (m_engineAutomixMode == AutomixerMode::MixerOff) {
        m_automixer->setAutomixerMemberMode(engineChannelId(), AutomixerMode::MixerOff);
        return;
    }
    emit automixModeForEngineChanged(m_engineAutomixMode, m_automixer->automixerDevice());
    m_automixer->setAutomixerMemberMode(engineChannelId(), m_engineAutomixMode);
    m_automixer->setAutomixerMemberWeight(engineChannelId(), automixWeightProperty.value());
}

// Works out the membership from scratch and sends it only when it differs from the last one sent.
// The result is MixerOff unless the channel is mono, a device is chosen and the wished mixer is
// enabled. For example, a mono channel wishing for MixerB gets MixerOff while mixer B is disabled,
// even if mixer A is on, and moves to MixerB once B is enabled.
void InputChannel::sendAutomixerModeToEngine(bool stereo)
{
    AutomixerMode target = AutomixerMode::MixerOff;
    if (!stereo && m_automixer && m_automixer->automixerDevice() != AutomixerDevice::None) {
        const AutomixerMode wish = automixModeProperty.value();
        if (wish == AutomixerMode::MixerB && m_automixer->mixerBEnabled.value())
            target = AutomixerMode::MixerB;
        else if (wish == AutomixerMode::MixerA && m_automixer->mixerAEnabled.value())
            target = AutomixerMode::MixerA;
    }

    const bool active = target != AutomixerMode::MixerOff;
    if (active != m_automixerActive) {
        // Stored before the signal, so that a listener calling automixerActive() reads the new
        // state. A move from mixer A straight to B keeps the channel active and emits nothing
        // here.
        m_automixerActive = active;
        emit automixerActiveChanged();
    }
    if (m_engineAutomixMode == target)
        return;
    // Recorded before anything is announced, so that a listener which triggers another evaluation
    // finds the same target already held and does not send it twice.
    m_engineAutomixMode = target;
    const AutomixerDevice device = m_automixer ? m_automixer->automixerDevice() : AutomixerDevice::None;
    emit automixModeForEngineChanged(target, device);
    if (m_automixer)
        m_automixer->setAutomixerMemberMode(engineChannelId(), target);
}

} // namespace KestruneCore
