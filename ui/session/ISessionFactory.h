#pragma once

class QObject;

namespace KestruneCore {
class ISession;
}

namespace UserInterface {

class Session;

// Builds the interface session, with every model it shows, for the core session.
class ISessionFactory
{
public:
    virtual ~ISessionFactory() = default;

    virtual Session* createSessionFor(KestruneCore::ISession* session, QObject* parent) = 0;
};

} // namespace UserInterface
