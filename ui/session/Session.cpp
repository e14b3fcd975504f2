/*
 * Gives the scene one object through which it reaches the session's values and models. Values are
 * forwarded to the core session, and the models are handed in ready-made and returned unchanged.
 * The state managed here is the active solo channel: the constructor picks the first solo strip
 * and listens to the solo strips it finds, and both those signals and the property setter end in
 * activate().
 */
#include "ui/session/Session.h"

#include "core/session/ISession.h"
#include "ui/strip/IMeter.h"
#include "ui/strip/Input.h"
#include "ui/strip/StereoMeter.h"

namespace UserInterface {

Session::Session(KestruneCore::ISession* session, SnapshotModel* snapshots, Snapshot* currentSnapshot,
                 ChannelList* channels, GraphicEqModel* graphicEqModel, EffectModel* effectModel,
                 MatrixInputModel* matrixInputs, MacroModel* macros, GlobalScope* globalScope,
                 Preferences* preferences, Kestrune::UI::AutomixerModel* automixerModel, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_snapshots(snapshots)
    , m_currentSnapshot(currentSnapshot)
    , m_channels(channels)
    , m_graphicEqModel(graphicEqModel)
    , m_effectModel(effectModel)
    , m_preferences(preferences)
    , m_automixerModel(automixerModel)
    , m_matrixInputs(matrixInputs)
    , m_macros(macros)
    , m_globalScope(globalScope)
{
    // The tap-tempo facade talks to its core control on every use, so none is made without one.
    if (KestruneCore::IGlobalTapTempoControl* control = m_session->globalTapTempoControl())
        m_globalTapTempoControl = new GlobalTapTempoControl(control, this);

    // Without a channel list there are no solo strips to watch, and the active solo channel stays
    // null until the setter is used.
    if (!m_channels)
        return;
    // The list is scanned once, in row order, so it must already be filled. With rows input, solo
    // A, solo B, A becomes active and both A and B are connected.
    for (int row = 0; row < m_channels->rowCount(); ++row) {
        Channel* channel = m_channels->at(row);
        if (!channel || channel->type() != KestruneTypes::StripTypeSolo)
            continue;
        // The type value alone does not prove the class, so an object that reports a solo strip
        // but is no SoloChannel is skipped.
        auto* solo = qobject_cast<SoloChannel*>(channel);
        if (!solo)
            continue;
        if (!m_activeSoloChannel)
            activate(solo);
        // The type is read again on each activation, so a strip that has stopped being a solo
        // strip since the scan is not made active. Having this session as context ends the
        // connection when it is destroyed.
        connect(solo, &SoloChannel::soloActivated, this, [this, solo] {
            if (solo != m_activeSoloChannel && solo->type() == KestruneTypes::StripTypeSolo)
                activate(solo);
        });
    }
}

ChannelList* Session::channels() const
{
    return m_channels;
}

SnapshotModel* Session::snapshots() const
{
    return m_snapshots;
}

Snapshot* Session::currentSnapshot() const
{
    return m_currentSnapshot;
}

QString Session::name() const
{
    return m_session->name();
}

void Session::setName(const QString& name)
{
    m_session->setName(name);
}

QString Session::fileUrl() const
{
    return m_session->fileUrl();
}

void Session::setFileUrl(const QString& fileUrl)
{
    m_session->setFileUrl(fileUrl);
}

bool Session::autoSaveOn() const
{
    return m_session->autoSaveOn();
}

void Session::setAutoSaveOn(bool on)
{
    m_session->setAutoSaveOn(on);
}

// Read-only for the scene: the session decides this state, and the property has no write accessor.
bool Session::autosaveTempDisabled() const
{
    return m_session->autosaveTemporaryDisable();
}

GraphicEqModel* Session::graphicEqModel() const
{
    return m_graphicEqModel;
}

EffectModel* Session::effectModel() const
{
    return m_effectModel;
}

bool Session::sessionLoading() const
{
    return m_session->sessionLoading();
}

Preferences* Session::preferences() const
{
    return m_preferences;
}

MatrixInputModel* Session::matrixInputs() const
{
    return m_matrixInputs;
}

MacroModel* Session::macros() const
{
    return m_macros;
}

SoloChannel* Session::activeSoloChannel() const
{
    return m_activeSoloChannel;
}

void Session::setActiveSoloChannel(SoloChannel* channel)
{
    // Null is refused too, so once a solo channel is active the scene can replace it but not clear
    // it.
    if (!channel || channel == m_activeSoloChannel || channel->type() != KestruneTypes::StripTypeSolo)
        return;
    activate(channel);
}

GlobalTapTempoControl* Session::globalTapTempoControl() const
{
    return m_globalTapTempoControl;
}

GlobalScope* Session::globalScope() const
{
    return m_globalScope;
}

Kestrune::UI::AutomixerModel* Session::automixerModel() const
{
    return m_automixerModel;
}

// Callers must pass a non-null channel that is not yet active; neither is checked here. The member
// is set before the emit so that listeners reading the property get the new channel.
void Session::activate(SoloChannel* channel)
{
    m_activeSoloChannel = channel;
    emit activeSoloChannelChanged();
    // The solo meter shows the newly active bus at once instead of at its next level change.
    if (Input* input = channel->input()) {
        // A channel without an input, or an input without a meter, still becomes active; only the
        // refresh is left out.
        if (StereoMeter* meter = input->meter())
            meter->refreshMeterInternal();
    }
}

} // namespace UserInterface
