/*
 * Assembles the scene's session from a core session: it has the sub-factories build the models,
 * creates the preference facades, and passes them all to a new Session. It then connects the
 * core's change signals to the matching signals of the Session, Preferences and MeterPreferences
 * objects. That wiring is what refreshes the scene, since the forwarding setters emit nothing
 * themselves. A new forwarded property therefore needs a connection here as well as its accessors.
 */
#include "ui/session/SessionFactory.h"

#include "core/console/IMeterPreferences.h"
#include "core/io/ISamplerateSource.h"
#include "core/session/ISession.h"
#include "ui/scopes/IGlobalScopeFactory.h"
#include "ui/session/IMacroModelFactory.h"
#include "ui/session/ISnapshotFactory.h"
#include "ui/session/ISnapshotModelFactory.h"
#include "ui/session/MeterPreferences.h"
#include "ui/session/Session.h"
#include "ui/strip/IChannelListFactory.h"
#include "ui/strip/IEffectModelFactory.h"
#include "ui/strip/IGraphicEqModelFactory.h"
#include "ui/strip/IMatrixInputModelFactory.h"

namespace UserInterface {

// The factories passed as plain pointers are borrowed and must still exist when createSessionFor
// runs. The scope factory and the channel resolver are shared, so this object keeps them alive.
SessionFactory::SessionFactory(IChannelListFactory* channelListFactory, ISnapshotModelFactory* snapshotModelFactory,
                               ISnapshotFactory* snapshotFactory, IGraphicEqModelFactory* graphicEqModelFactory,
                               IEffectModelFactory* effectModelFactory,
                               IMatrixInputModelFactory* matrixInputModelFactory,
                               IMacroModelFactory* macroModelFactory,
                               std::shared_ptr<IGlobalScopeFactory> globalScopeFactory,
                               std::shared_ptr<IUiChannelResolver> channelResolver, QObject* parent)
    : QObject(parent)
    , m_channelListFactory(channelListFactory)
    , m_snapshotModelFactory(snapshotModelFactory)
    , m_snapshotFactory(snapshotFactory)
    , m_graphicEqModelFactory(graphicEqModelFactory)
    , m_effectModelFactory(effectModelFactory)
    , m_matrixInputModelFactory(matrixInputModelFactory)
    , m_macroModelFactory(macroModelFactory)
    , m_globalScopeFactory(std::move(globalScopeFactory))
    , m_channelResolver(std::move(channelResolver))
{
}

// The core session is used without a null check, so the caller must supply one. The models and
// facades are handed the same parent as the session and are not made its children, so deleting the
// Session alone does not delete the Preferences or MeterPreferences made here.
Session* SessionFactory::createSessionFor(KestruneCore::ISession* core, QObject* parent)
{
    // The channel list has to be built before the Session, whose constructor scans its rows for
    // solo strips to pick the active one and to connect them.
    ChannelList* channels = m_channelListFactory->createChannelListFor(core, parent);
    SnapshotModel* snapshots = m_snapshotModelFactory->createSnapshotModel(core, parent);
    Snapshot* currentSnapshot = m_snapshotFactory->createSnapshot(core->snapshot(), parent);
    GraphicEqModel* graphicEqs = m_graphicEqModelFactory->createGraphicEqModelFor(core->graphicEqualisers(), parent);
    EffectModel* effects = m_effectModelFactory->createEffectModel(core->effects(), parent);
    MatrixInputModel* matrixInputs = m_matrixInputModelFactory->createMatrixInputModel(core->matrixInputs(), parent);
    MacroModel* macros = m_macroModelFactory->createMacroModel(core->macros(), parent);
    GlobalScope* globalScope = m_globalScopeFactory->createGlobalScope(core->globalScope(), parent);
    // Kept in a variable because it is needed twice: for the facade here and as the sender of the
    // meter signals below.
    Kestrune::Core::IMeterPreferences* coreMeters = core->meterPreferences();
    auto* meters = new Kestrune::UI::MeterPreferences(coreMeters, parent);
    // Preferences takes the meter facade in its constructor and offers it as a constant property,
    // so the facade must exist first. The constructor also connects itself to the master fader
    // signal.
    auto* preferences = new Preferences(core, meters, m_channelResolver, parent);
    auto* automixer = new Kestrune::UI::AutomixerModel(core->automixer(), parent);
    // Several arguments are pointers to different model classes, and the snapshots come before the
    // channels, unlike the order in which they were created.
    auto* session = new Session(core, snapshots, currentSnapshot, channels, graphicEqs, effects, matrixInputs, macros,
                                globalScope, preferences, automixer, parent);

    using KestruneCore::ISession;
    // Connecting a signal to a signal re-emits it without a slot in between. The name and file
    // signals carry the new text, so the core's signals must supply a string; the signals without
    // parameters would drop any argument sent.
    connect(core, &ISession::nameChanged, session, &Session::nameChanged);
    connect(core, &ISession::fileUrlChanged, session, &Session::fileUrlChanged);
    connect(core, &ISession::autoSaveOnChanged, session, &Session::autoSaveOnChanged);
    // The core and the scene name this state differently, so the pair cannot be matched by name
    // alone.
    connect(core, &ISession::autosaveTemporaryDisableChanged, session, &Session::autosaveTempDisabledChanged);
    connect(core, &ISession::sessionLoadingStateChanged, session, &Session::sessionLoadingStateChanged);
    // From here on the receiver is the preferences object, because its properties are declared
    // there and bindings listen to that object. The master fader channel has no line in this
    // group: Preferences resolves the facade first and emits the signal itself.
    connect(core, &ISession::gpiSnapshotTriggerChanged, preferences, &Preferences::gpiSnapshotTriggerChanged);
    connect(core, &ISession::syncSourceChanged, preferences, &Preferences::syncSourceChanged);
    // An example of the full path: the scene writes 300, the setter passes 255 to the core, the
    // core's signal is re-emitted here, and the binding reads the level back from the session.
    connect(core, &ISession::surfaceBrightnessChanged, preferences, &Preferences::surfaceBrightnessChanged);
    connect(core, &ISession::overBridgeBrightnessChanged, preferences, &Preferences::overBridgeBrightnessChanged);
    connect(core, &ISession::screenBrightnessChanged, preferences, &Preferences::screenBrightnessChanged);
    connect(core, &ISession::auxesToFadersEnabledChanged, preferences, &Preferences::auxesToFadersEnabledChanged);
    connect(core, &ISession::automixerWeightsOnFadersChanged, preferences,
            &Preferences::automixerWeightsOnFadersChanged);
    connect(core, &ISession::soloSelectsChannelChanged, preferences, &Preferences::soloSelectsChannelChanged);
    connect(core, &ISession::disableSnapshotButtonsChanged, preferences, &Preferences::disableSnapshotButtonsChanged);
    connect(core, &ISession::disableMasterMuteButtonChanged, preferences,
            &Preferences::disableMasterMuteButtonChanged);
    connect(core, &ISession::disableMasterFaderChanged, preferences, &Preferences::disableMasterFaderChanged);
    connect(core, &ISession::soloAssignsAuxesToFadersChanged, preferences,
            &Preferences::soloAssignsAuxesToFadersChanged);
    connect(core, &ISession::soloOnChannelBusSetupSelectChanged, preferences,
            &Preferences::soloOnChannelBusSetupSelectChanged);
    // The control group signals change name on the way to the shorter Cg properties. Pairing one
    // with the wrong target would still compile, as the target signals take the same empty
    // parameter list.
    connect(core, &ISession::soloOpensControlGroupSpillChanged, preferences, &Preferences::soloOpensCgSpillChanged);
    connect(core, &ISession::soloSoloesControlGroupMembersChanged, preferences,
            &Preferences::soloSoloesCgMembersChanged);
    connect(core, &ISession::controlGroupSpillPositionChanged, preferences, &Preferences::cgSpillPositionChanged);
    connect(core, &ISession::animateLayerChangeChanged, preferences, &Preferences::animateLayerChangeChanged);
    connect(core, &ISession::doubleTapFlattensEqBandChanged, preferences, &Preferences::doubleTapFlattensEqBandChanged);
    // The rate belongs to the sample-rate source, so its signal comes from that object and not
    // from the session. A session that returns no source gets no connection.
    if (Kestrune::Core::ISamplerateSource* sampleRates = core->samplerateSource())
        connect(sampleRates, &Kestrune::Core::ISamplerateSource::sampleRateChanged, preferences,
                &Preferences::sampleRateChanged);
    // Qt makes no connection from a null sender and prints a warning for each attempt, so the
    // whole group is skipped when the session has no meter preferences.
    if (coreMeters) {
        using Kestrune::Core::IMeterPreferences;
        using Kestrune::UI::MeterPreferences;
        // Each value has its own signal, so a change to the attack time makes the scene read only
        // the attack again.
        connect(coreMeters, &IMeterPreferences::updateIntervalChanged, meters, &MeterPreferences::updateIntervalChanged);
        connect(coreMeters, &IMeterPreferences::attackChanged, meters, &MeterPreferences::attackChanged);
        connect(coreMeters, &IMeterPreferences::releaseChanged, meters, &MeterPreferences::releaseChanged);
        connect(coreMeters, &IMeterPreferences::peakHoldChanged, meters, &MeterPreferences::peakHoldChanged);
        connect(coreMeters, &IMeterPreferences::oversTimeoutChanged, meters, &MeterPreferences::oversTimeoutChanged);
    }
    // The caller receives a plain pointer; with a parent given, Qt deletes the session together
    // with that parent.
    return session;
}

} // namespace UserInterface
