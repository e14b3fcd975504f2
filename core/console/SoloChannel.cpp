/*
 * Implements a solo bus channel that follows the solo states of its members. The constructor
 * registers this bus with each member; soloableSoloStateChanged then takes in their changes, keeps
 * the global solo state and, in single-solo mode, clears competing solos. Clearing works by
 * un-soloing members, which leads back into soloableSoloStateChanged while the loop is still
 * running. Changes of audio mode or pre-fader listening also clear the solos on this bus first.
 */
#include "core/console/SoloChannel.h"

#include "common/ClampToRange.h"
#include "core/console/IConsoleState.h"

namespace KestruneCore {

using Kestrune::Core::ChannelMode;

namespace {
// Solo buses keep a session record only; snapshots do not recall them.
constexpr Kestrune::Core::DataLoadScope SoloLoadScope = Kestrune::Core::DataLoadScope::SessionOnly;
}

SoloChannel::SoloChannel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber,
                         IInput* input, IOutput* output, IInsert* insertA, IInsert* insertB, IEqualiser* equaliser,
                         IMultiBandDynamics* multiBandDynamics, IKeyedDynamics* keyedDynamics,
                         Kestrune::Core::IPanner* panner, IAudioReceiver* noSoloSource, SoloBusType soloBus,
                         std::vector<ISoloable*> members, IChannelLoadScope* channelLoadScope, QObject* parent)
    : AudioChannel<ISoloChannel>(consoleState, engineChannelId, channelNumber, input, nullptr, output, insertA,
                                 insertB, equaliser, multiBandDynamics, keyedDynamics, panner, channelLoadScope,
                                 SoloLoadScope, parent)
    , m_noSoloSource(noSoloSource)
    , m_soloBus(soloBus)
    , m_members(std::move(members))
{
    // The members are held as raw pointers and used for as long as this channel lives, so none of
    // them may be null or destroyed earlier.
    for (ISoloable* member : m_members)
        member->registerSoloBus(static_cast<ISoloBus*>(this));
}

ChannelType SoloChannel::type() const
{
    return ChannelType::Solo;
}

ChannelType SoloChannel::channelType() const
{
    return ChannelType::Solo;
}

bool SoloChannel::soloed() const
{
    return false;
}

// Ignored, because a solo bus cannot itself be soloed; soloed() stays false.
void SoloChannel::setSoloed(bool)
{
}

bool SoloChannel::muted() const
{
    return false;
}

void SoloChannel::setMuted(bool)
{
}

ChannelMode SoloChannel::defaultStereoState() const
{
    return ChannelMode::Stereo;
}

QString SoloChannel::defaultName() const
{
    return QStringLiteral("Solo %1").arg(channelNumber());
}

Kestrune::Core::ChannelCopyScope SoloChannel::scope() const
{
    return Kestrune::Core::ChannelCopyScope::ForSoloChannel();
}

float SoloChannel::gainPropertySetter(const float& gain)
{
    // The output applies its own trim limits to the level as asked.
    if (IOutput* soloOutput = output())
        soloOutput->setTrim(gain);
    const float clamped = Kestrune::Common::clampToRange(gain, ChannelGainLimits::Min, ChannelGainLimits::Max);
    // Taken before the new level is stored, since afterwards it would be 0. Going from -10 to -4
    // within the limits returns 6.
    const float delta = clamped - storedFaderGain();
    // An equal level is stored and announced again only during a forced update.
    if (storedFaderGain() == clamped && !forceUpdate())
        return delta;
    storeFaderGain(clamped);
    emit totalGainChanged(totalGain());
    return delta;
}

bool SoloChannel::audioModeSetter(const ChannelMode& mode)
{
    // Solos are cleared while the old mode is still in force, before the base class switches it.
    clearSolosOnSoloBus();
    return AudioChannel<ISoloChannel>::audioModeSetter(mode);
}

void SoloChannel::setDefaults()
{
    AudioChannel<ISoloChannel>::setDefaults();
    setPreFaderListenEnabled(DefaultPreFaderListenEnabled);
    setSoloMode(DefaultSoloMode);
}

IAudioReceiver* SoloChannel::noSoloSource() const
{
    return m_noSoloSource;
}

bool SoloChannel::preFaderListenEnabled() const
{
    return m_preFaderListenEnabled;
}

void SoloChannel::setPreFaderListenEnabled(bool enabled)
{
    if (enabled == m_preFaderListenEnabled && !forceUpdate())
        return;
    // The solos go first, so callbacks from the members still see the old listening setting.
    clearSolosOnSoloBus();
    m_preFaderListenEnabled = enabled;
    emit preFaderListenEnabledChanged(enabled);
}

SoloBusType SoloChannel::soloBus() const
{
    return m_soloBus;
}

SoloMode SoloChannel::soloMode() const
{
    return m_soloMode;
}

void SoloChannel::setSoloMode(SoloMode mode)
{
    if (mode == m_soloMode && !forceUpdate())
        return;
    // Saved before the assignment because the signal carries both the old and the new mode.
    const SoloMode previous = m_soloMode;
    m_soloMode = mode;
    emit soloModeChanged(previous, mode);
}

// Counts soloed members whatever bus they target, so the global state stays on while a solo on
// another bus remains.
unsigned int SoloChannel::totalNumberOfSoloedChannelsInAllBusses()
{
    unsigned int count = 0;
    for (const ISoloable* member : m_members)
        if (member->soloed())
            ++count;
    return count;
}

void SoloChannel::soloableSoloStateChanged(ISoloable* soloable, bool soloed)
{
    if (!soloed) {
        // Only the last un-solo switches the state off: with two members soloed, the first release
        // leaves a count of 1 and emits nothing.
        if (m_globalSoloState && totalNumberOfSoloedChannelsInAllBusses() == 0) {
            m_globalSoloState = false;
            emit globalSoloStateChanged(false);
        }
        return;
    }
    // A member aimed at the other bus clears nothing here: on SoloBus1, a solo targeting SoloBus2
    // leaves the existing solos alone.
    if (m_soloMode == SoloMode::SingleSolo && soloable
        && (soloable->soloTargetBus() == m_soloBus || soloable->soloTargetBus() == SoloBusType::BothSoloBuses))
        clearSolosOnSoloBus(soloable);
    // Signals only the change from no solo to some solo, so further solos do not repeat it.
    if (!m_globalSoloState) {
        m_globalSoloState = true;
        emit globalSoloStateChanged(true);
    }
}

void SoloChannel::clearSolosOnSoloBus(const ISoloable* exception)
{
    // A channel soloed through its control group clears nothing, so the members of a group can be
    // soloed together. A null exception makes the cast yield null, and clearing goes ahead.
    if (const auto* channel = qobject_cast<const IChannel*>(exception); channel && channel->controlGroupSolo())
        return;
    // Each un-solo calls back into both solo channels before the loop goes on.
    for (ISoloable* member : m_members) {
        // Members that are not directly soloed are left alone, as is the exception, which would
        // otherwise be switched off by its own solo.
        if (member->directlySoloed() && member != exception && isPartOfThisSoloBus(member))
            member->setSoloed(false);
    }
    if (forceUpdate())
        emit globalSoloStateChanged(false);
}

bool SoloChannel::isPartOfThisSoloBus(const ISoloable* soloable) const
{
    const SoloBusType target = soloable->soloTargetBus();
    // Both sides can span the two buses: a member on SoloBus2 belongs to a bus of type
    // BothSoloBuses, but not to one of type SoloBus1.
    return target == SoloBusType::BothSoloBuses || m_soloBus == SoloBusType::BothSoloBuses || target == m_soloBus;
}

} // namespace KestruneCore
