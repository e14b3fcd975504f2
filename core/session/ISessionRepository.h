#pragma once

#include <QString>

#include <memory>

namespace Kestrune::Core {

class ISessionData;

// The session-wide record of the open session file (one row, id 1).
class ISessionRepository
{
public:
    virtual ~ISessionRepository() = default;

    // Reads the stored record the first time; empty when the file holds none.
    virtual std::weak_ptr<ISessionData> loadSessionData() = 0;
    // Creates and stores the record with id 1, the given name and the initial settings.
    virtual std::weak_ptr<ISessionData> createSessionData(const QString& name) = 0;
};

} // namespace Kestrune::Core
