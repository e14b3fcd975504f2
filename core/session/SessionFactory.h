/*
 * Declares a session factory that is wired once with its part factories and then builds a session
 * from the console state, sample rate source and parent given with the call.
 */
#pragma once

#include "core/session/ISessionFactory.h"

#include <memory>

namespace Kestrune::Core {
class IAutomixer;
}

namespace KestruneCore {

class IBusFactory;
class IChannelListFactory;
class IEffectListFactory;
class IGraphicEqualiserModelFactory;
class IMacroListFactory;
class IMatrixInputListFactory;
class IScopeFactory;
class ISnapshotDataListFactory;
class ISnapshotFactory;

// Builds the one session of the program with every channel and session-wide object.
class SessionFactory : public ISessionFactory
{
    Q_OBJECT

public:
    SessionFactory(std::shared_ptr<ISnapshotFactory> snapshotFactory, std::shared_ptr<IBusFactory> busFactory,
                   std::shared_ptr<IChannelListFactory> channelListFactory,
                   ISnapshotDataListFactory* snapshotDataListFactory,
                   IGraphicEqualiserModelFactory* graphicEqualiserModelFactory, IEffectListFactory* effectListFactory,
                   IMatrixInputListFactory* matrixInputListFactory, std::shared_ptr<IMacroListFactory> macroListFactory,
                   std::shared_ptr<IScopeFactory> scopeFactory, std::shared_ptr<Kestrune::Core::IAutomixer> automixer,
                   QObject* parent = nullptr);

    // The result is a plain pointer that the factory does not keep; the given parent is passed on
    // to the session and to most of the part factories.
    ISession* createSession(IConsoleState* consoleState,
                            const std::shared_ptr<Kestrune::Core::ISamplerateSource>& samplerateSource,
                            QObject* parent) override;

private:
    // Shared pointers keep these factories alive for as long as this one lives.
    std::shared_ptr<ISnapshotFactory> m_snapshotFactory;
    std::shared_ptr<IBusFactory> m_busFactory;
    std::shared_ptr<IChannelListFactory> m_channelListFactory;
    // Not owned and used without a null check, so the objects must exist whenever createSession()
    // runs.
    ISnapshotDataListFactory* m_snapshotDataListFactory;
    IGraphicEqualiserModelFactory* m_graphicEqualiserModelFactory;
    IEffectListFactory* m_effectListFactory;
    IMatrixInputListFactory* m_matrixInputListFactory;
    std::shared_ptr<IMacroListFactory> m_macroListFactory;
    std::shared_ptr<IScopeFactory> m_scopeFactory;
    // One instance serves the input channels and the session; a second session would get the same
    // one.
    std::shared_ptr<Kestrune::Core::IAutomixer> m_automixer;
};

} // namespace KestruneCore
