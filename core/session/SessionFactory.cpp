/*
 * Assembles a session step by step: the channel lists come first, the solo channels are made from
 * those lists, and the finished parts go into one constructor call. Effects are then joined to the
 * session's tap tempo control, which can be asked for only once the session exists. A signal
 * announces the session last, just before it is returned. The factory keeps its part factories and
 * the automixer between calls, but no pointer to what it built.
 */
#include "core/session/SessionFactory.h"

#include "core/console/IBusChannel.h"
#include "core/console/IBusFactory.h"
#include "core/console/IChannelListFactory.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMatrixInputListFactory.h"
#include "core/console/MeterPreferences.h"
#include "core/effects/IDelayFx.h"
#include "core/effects/IEffect.h"
#include "core/effects/IEffectListFactory.h"
#include "core/effects/ITenTapDelayFx.h"
#include "core/io/ISamplerateSource.h"
#include "core/processing/IAutomixer.h"
#include "core/processing/IGraphicEqualiserModelFactory.h"
#include "core/session/IMacroListFactory.h"
#include "core/session/IScopeFactory.h"
#include "core/session/ISnapshotDataListFactory.h"
#include "core/session/ISnapshotFactory.h"
#include "core/session/Session.h"

namespace KestruneCore {

SessionFactory::SessionFactory(std::shared_ptr<ISnapshotFactory> snapshotFactory,
                               std::shared_ptr<IBusFactory> busFactory,
                               std::shared_ptr<IChannelListFactory> channelListFactory,
                               ISnapshotDataListFactory* snapshotDataListFactory,
                               IGraphicEqualiserModelFactory* graphicEqualiserModelFactory,
                               IEffectListFactory* effectListFactory, IMatrixInputListFactory* matrixInputListFactory,
                               std::shared_ptr<IMacroListFactory> macroListFactory,
                               std::shared_ptr<IScopeFactory> scopeFactory,
                               std::shared_ptr<Kestrune::Core::IAutomixer> automixer, QObject* parent)
    : ISessionFactory(parent)
    , m_snapshotFactory(std::move(snapshotFactory))
    , m_busFactory(std::move(busFactory))
    , m_channelListFactory(std::move(channelListFactory))
    , m_snapshotDataListFactory(snapshotDataListFactory)
    , m_graphicEqualiserModelFactory(graphicEqualiserModelFactory)
    , m_effectListFactory(effectListFactory)
    , m_matrixInputListFactory(matrixInputListFactory)
    , m_macroListFactory(std::move(macroListFactory))
    , m_scopeFactory(std::move(scopeFactory))
    , m_automixer(std::move(automixer))
{
}

ISession* SessionFactory::createSession(IConsoleState* consoleState,
                                        const std::shared_ptr<Kestrune::Core::ISamplerateSource>& samplerateSource,
                                        QObject* parent)
{
    m_busFactory->createConsoleBusses(parent);
    ISnapshot* snapshot = m_snapshotFactory->createSnapshot(parent);

    BusChannelList busChannels = m_channelListFactory->createBusChannels(consoleState, parent);
    // The same automixer goes to the input channels and to the session below; it is passed without
    // std::move, so the member stays set for a later call.
    std::vector<IInputChannel*> inputChannels =
        m_channelListFactory->createInputChannels(consoleState, m_automixer, parent);
    std::vector<IBusChannel*> matrixChannels = m_channelListFactory->createMatrixChannels(consoleState, parent);
    std::vector<IControlGroupChannel*> controlGroupChannels =
        m_channelListFactory->createControlGroupChannels(consoleState, parent);

    // The order of this list is inputs, busses, master, matrix, control groups. With 2 inputs, 3
    // busses, a master, 1 matrix and 1 control group it has 8 entries and the master is at index
    // 5. It holds copies of the pointers, so moving the channel vectors into the session later
    // does not touch it.
    std::vector<ISoloable*> soloables(inputChannels.begin(), inputChannels.end());
    soloables.insert(soloables.end(), busChannels.busChannels.begin(), busChannels.busChannels.end());
    // A missing master is left out instead of adding a null entry; the matrix channels then follow
    // the busses directly.
    if (busChannels.masterChannel)
        soloables.push_back(busChannels.masterChannel);
    soloables.insert(soloables.end(), matrixChannels.begin(), matrixChannels.end());
    soloables.insert(soloables.end(), controlGroupChannels.begin(), controlGroupChannels.end());
    std::vector<ISoloChannel*> soloChannels = m_channelListFactory->createSoloChannels(consoleState, soloables, parent);

    ISnapshotDataList* snapshots = m_snapshotDataListFactory->createSnapshotDataList(parent);
    IGraphicEqualiserModel* graphicEqualisers =
        m_graphicEqualiserModelFactory->createGraphicEqualiserModel(consoleState, parent);
    std::vector<IEffect*> effects = m_effectListFactory->createEffects(consoleState, parent);
    std::vector<IMatrixInput*> matrixInputs = m_matrixInputListFactory->createMatrixInputs(consoleState, parent);
    // The macro factory is given no parent, unlike the list factories around it, so this call does
    // not tie the macros to the parent's lifetime.
    std::vector<IMacro*> macros = m_macroListFactory->createMacroList();
    IGlobalScope* globalScope = m_scopeFactory->createGlobalScope(parent);
    auto meterPreferences = std::make_shared<Kestrune::Core::MeterPreferences>();

    // The bus vector is moved out of busChannels while the master pointer, a separate member,
    // stays readable, whatever order the arguments are evaluated in.
    auto* session = new Session(consoleState, snapshot, snapshots, std::move(inputChannels),
                                std::move(busChannels.busChannels), std::move(soloChannels), std::move(matrixChannels),
                                std::move(controlGroupChannels), busChannels.masterChannel, graphicEqualisers,
                                std::move(effects), std::move(matrixInputs), std::move(macros),
                                std::move(meterPreferences), samplerateSource, m_automixer, globalScope, parent);

    // Goes through session->effects() because the local vector was moved into the constructor call
    // and may be empty by now.
    for (IEffect* effect : session->effects()) {
        if (!effect)
            continue;
        if (IDelayFx* delay = effect->delayFx())
            delay->setGlobalTapTempoControl(session->globalTapTempoControl());
        if (ITenTapDelayFx* tenTapDelay = effect->tenTapDelayFx())
            tenTapDelay->setGlobalTapTempoControl(session->globalTapTempoControl());
    }

    // Comes after the tap tempo wiring, so a directly connected receiver sees the complete
    // session; such a receiver runs before the caller has the returned pointer.
    emit sessionCreated(session);
    return session;
}

} // namespace KestruneCore
