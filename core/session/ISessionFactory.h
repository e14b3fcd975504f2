#pragma once

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class ISamplerateSource;
}

namespace KestruneCore {

class IConsoleState;
class ISession;

// Builds the open session with every object of the per-session model.
class ISessionFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISessionFactory() override = default;

    // Everything made here is parented to the given parent or held by the session.
    virtual ISession* createSession(IConsoleState* consoleState,
                                    const std::shared_ptr<Kestrune::Core::ISamplerateSource>& samplerateSource,
                                    QObject* parent) = 0;

signals:
    // Emitted once the session is fully built.
    void sessionCreated(KestruneCore::ISession* session);
};

} // namespace KestruneCore
