#pragma once

namespace Kestrune {
namespace Database {

// Source of new record ids for one table; safe to use from any thread but the database
// thread, which it waits for.
class IIdentityProvider
{
public:
    virtual ~IIdentityProvider() = default;

    virtual void reset() = 0;
    // Starts reading the table's largest id on the database thread without waiting for it, so
    // that the first new id later does not wait for the file. Safe on the database thread.
    virtual void readAhead() = 0;
    virtual unsigned long long getNextIdentity() = 0;
};

} // namespace Database
} // namespace Kestrune
