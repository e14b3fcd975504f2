#pragma once

#include "core/session/ISessionFactory.h"
#include "tests/support/FakeSession.h"

#include <vector>

// Makes a loaded fake session under the given parent for each call, announces it and keeps
// what it was handed.
class RecordingSessionFactory : public KestruneCore::ISessionFactory
{
    Q_OBJECT

public:
    using ISessionFactory::ISessionFactory;

    struct Call
    {
        KestruneCore::IConsoleState* consoleState;
        std::shared_ptr<Kestrune::Core::ISamplerateSource> samplerateSource;
        QObject* parent;
        KestruneCore::ISession* session;
    };

    KestruneCore::ISession* createSession(KestruneCore::IConsoleState* consoleState,
                                          const std::shared_ptr<Kestrune::Core::ISamplerateSource>& samplerateSource,
                                          QObject* parent) override
    {
        auto* session = new FakeSession(true, parent);
        calls.push_back({consoleState, samplerateSource, parent, session});
        emit sessionCreated(session);
        return session;
    }

    std::vector<Call> calls;
};
