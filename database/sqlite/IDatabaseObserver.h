#pragma once

namespace Kestrune {
namespace Database {

class IQueryRepository;

// Told on the database thread when a session file has been opened (register statements
// here) and when it has been closed (every statement id is void from then on).
class IDatabaseObserver
{
public:
    virtual ~IDatabaseObserver() = default;

    virtual void databaseOpen(IQueryRepository* queries) = 0;
    virtual void databaseClosed() = 0;
};

} // namespace Database
} // namespace Kestrune
