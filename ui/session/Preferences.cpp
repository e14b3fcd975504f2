/*
 * Translates between the scene's properties and the core session. Many accessors are plain
 * forwards; the others convert on the way, casting or mapping enums, bounding brightness levels
 * and swapping channel facades for core channels. The master fader channel makes a round trip: the
 * setter hands over the core channel, the session signals, and the slot resolves the facade and
 * announces it. Setters emit nothing themselves, so a write that the session refuses raises no
 * change signal here.
 */
#include "ui/session/Preferences.h"

#include "core/io/ISamplerateSource.h"
#include "core/session/ISession.h"
#include "ui/session/MeterPreferences.h"
#include "ui/strip/Channel.h"
#include "ui/strip/IUiChannelResolver.h"

#include <QDebug>
#include <QtGlobal>

namespace UserInterface {

namespace {

using CoreRate = Kestrune::Core::SampleRate;

} // namespace

// The session and the meter facade are borrowed pointers, while the resolver is shared, so it
// stays alive at least as long as this object.
Preferences::Preferences(KestruneCore::ISession* session, Kestrune::UI::MeterPreferences* meter,
                         std::shared_ptr<IUiChannelResolver> channelResolver, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_meter(meter)
    , m_channelResolver(std::move(channelResolver))
{
    // This signal is handled here instead of being relayed by the factory, because the facade has
    // to be resolved before the scene is told to read it.
    connect(m_session, &KestruneCore::ISession::masterFaderChannelChanged, this,
            &Preferences::onMasterFaderChannelChanged);
}

Kestrune::UI::MeterPreferences* Preferences::meter() const
{
    return m_meter;
}

bool Preferences::auxesToFadersEnabled() const
{
    return m_session->auxesToFadersEnabled();
}

void Preferences::enableAuxesToFaders(bool enabled)
{
    m_session->enableAuxesToFaders(enabled);
}

bool Preferences::automixerWeightsOnFaders() const
{
    return m_session->automixerWeightsOnFaders();
}

void Preferences::setAutomixerWeightsOnFaders(bool on)
{
    m_session->setAutomixerWeightsOnFaders(on);
}

bool Preferences::soloSelectsChannel() const
{
    return m_session->soloSelectsChannel();
}

void Preferences::setSoloSelectsChannel(bool on)
{
    m_session->setSoloSelectsChannel(on);
}

bool Preferences::soloAssignsAuxesToFaders() const
{
    return m_session->soloAssignsAuxesToFaders();
}

void Preferences::setSoloAssignsAuxesToFaders(bool on)
{
    m_session->setSoloAssignsAuxesToFaders(on);
}

bool Preferences::soloOnChannelBusSetupSelect() const
{
    return m_session->soloOnChannelBusSetupSelect();
}

void Preferences::setSoloOnChannelBusSetupSelect(bool on)
{
    m_session->setSoloOnChannelBusSetupSelect(on);
}

// The scene's name shortens the session's control group to Cg. The factory has to pair the
// differently named change signals by hand, so a rename on either side must be followed there.
bool Preferences::soloOpensCgSpill() const
{
    return m_session->soloOpensControlGroupSpill();
}

void Preferences::setSoloOpensCgSpill(bool on)
{
    m_session->setSoloOpensControlGroupSpill(on);
}

bool Preferences::soloSoloesCgMembers() const
{
    return m_session->soloSoloesControlGroupMembers();
}

void Preferences::setSoloSoloesCgMembers(bool on)
{
    m_session->setSoloSoloesControlGroupMembers(on);
}

int Preferences::cgSpillPosition() const
{
    return m_session->controlGroupSpillPosition();
}

void Preferences::setCgSpillPosition(int position)
{
    // Handed over without a range check, unlike the brightness levels.
    m_session->setControlGroupSpillPosition(position);
}

bool Preferences::animateLayerChange() const
{
    return m_session->animateLayerChange();
}

void Preferences::setAnimateLayerChange(bool on)
{
    m_session->setAnimateLayerChange(on);
}

bool Preferences::doubleTapFlattensEqBand() const
{
    return m_session->doubleTapFlattensEqBand();
}

void Preferences::setDoubleTapFlattensEqBand(bool on)
{
    m_session->setDoubleTapFlattensEqBand(on);
}

Preferences::SampleRate Preferences::sampleRate() const
{
    // The cast works because both enums use the rate in hertz as their number: a core value of
    // 48000 becomes SampleRate48kHz. A core rate outside the two listed would come out as a value
    // with no enumerator.
    return static_cast<SampleRate>(m_session->samplerateSource()->sampleRate());
}

void Preferences::setSampleRate(SampleRate rate)
{
    Kestrune::Core::ISamplerateSource* source = m_session->samplerateSource();
    // The two rates are mapped by name, so a number from the scene that matches neither branch
    // reaches neither the source nor the log.
    if (rate == SampleRate96kHz) {
        source->setSampleRate(CoreRate::SampleRate96kHz);
        qDebug() << "AudioSync: Set sample rate to 96kHz";
    } else if (rate == SampleRate48kHz) {
        source->setSampleRate(CoreRate::SampleRate48kHz);
        qDebug() << "AudioSync: Set sample rate to 48kHz";
    }
}

Preferences::SyncSource Preferences::syncSource() const
{
    // A new core option needs an enumerator with the same number in SyncSource, or the scene
    // receives a value it has no name for.
    return static_cast<SyncSource>(m_session->syncSource());
}

void Preferences::setSyncSource(SyncSource source)
{
    // The cast keeps the number: SyncSourceLocalAes is 2 on the way in, and once the session has
    // taken it the log line reads "Local AES". noquote() stops qDebug from putting the whole text
    // in quotation marks.
    m_session->setSyncSource(static_cast<Kestrune::SyncSourceOption>(source));
    // The name the session now reports: a refused change logs the source still in use.
    qDebug().noquote() << QStringLiteral("AudioSync: Selected %1 as preferred sync source").arg(syncSourceName());
}

int Preferences::surfaceBrightness() const
{
    return m_session->surfaceBrightness();
}

void Preferences::setSurfaceBrightness(int level)
{
    // The check compares the level as given, before bounding. Asking for 300 while the session
    // holds 100 passes 255, and asking for -5 passes 0; asking for 100 again makes no call.
    if (m_session->surfaceBrightness() != level)
        m_session->setSurfaceBrightness(qBound(MinBrightness, level, MaxBrightness));
}

int Preferences::overBridgeBrightness() const
{
    return m_session->overBridgeBrightness();
}

void Preferences::setOverBridgeBrightness(int level)
{
    // Bounded like the surface level but compared with its own stored value, so the three
    // brightness settings change independently.
    if (m_session->overBridgeBrightness() != level)
        m_session->setOverBridgeBrightness(qBound(MinBrightness, level, MaxBrightness));
}

int Preferences::screenBrightness() const
{
    return m_session->screenBrightness();
}

void Preferences::setScreenBrightness(int level)
{
    // The same range applies to the screens: 0 and 255 are both accepted, and numbers beyond them
    // are pulled to the nearer end.
    if (m_session->screenBrightness() != level)
        m_session->setScreenBrightness(qBound(MinBrightness, level, MaxBrightness));
}

bool Preferences::disableSnapshotButtons() const
{
    return m_session->disableSnapshotButtons();
}

void Preferences::setDisableSnapshotButtons(bool disabled)
{
    m_session->setDisableSnapshotButtons(disabled);
}

bool Preferences::disableMasterMuteButton() const
{
    return m_session->disableMasterMuteButton();
}

void Preferences::setDisableMasterMuteButton(bool disabled)
{
    m_session->setDisableMasterMuteButton(disabled);
}

bool Preferences::disableMasterFader() const
{
    return m_session->disableMasterFader();
}

void Preferences::setDisableMasterFader(bool disabled)
{
    m_session->setDisableMasterFader(disabled);
}

Channel* Preferences::masterFaderChannel() const
{
    return m_masterFaderChannel;
}

void Preferences::setMasterFaderChannel(Channel* channel)
{
    // A null facade is a valid argument and hands the session a null channel. The member is left
    // alone here, so masterFaderChannel() keeps returning the old facade until the session
    // signals.
    m_session->setMasterFaderChannel(channel ? channel->target() : nullptr);
}

unsigned short Preferences::gpiSnapshotTrigger() const
{
    return m_session->gpiSnapshotTrigger();
}

void Preferences::setGpiSnapshotTrigger(unsigned short trigger)
{
    m_session->setGpiSnapshotTrigger(trigger);
}

QString Preferences::syncSourceName() const
{
    // There is no default branch, so compilers that check enum switches can warn when a new option
    // is left out. The return after the switch covers numbers that match no enumerator, which the
    // cast in setSyncSource can let in.
    switch (m_session->syncSource()) {
    case Kestrune::SyncSourceOption::SyncSourceInternal:
        return QStringLiteral("Internal");
    case Kestrune::SyncSourceOption::SyncSourceWordClock:
        return QStringLiteral("Word Clock (BNC)");
    case Kestrune::SyncSourceOption::SyncSourceLocalAes:
        return QStringLiteral("Local AES");
    case Kestrune::SyncSourceOption::SyncSourceExo1:
        return QStringLiteral("EXO 1");
    case Kestrune::SyncSourceOption::SyncSourceExo2:
        return QStringLiteral("EXO 2");
    }
    return QStringLiteral("Unknown");
}

void Preferences::onMasterFaderChannelChanged()
{
    // The member is stored before the emit, because a binding reads the property again during the
    // signal and would otherwise get the previous facade.
    m_masterFaderChannel = m_channelResolver->resolveChannelFor(m_session->masterFaderChannel());
    emit masterFaderChannelChanged();
}

} // namespace UserInterface
