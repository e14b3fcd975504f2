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
    virtual unsigned long long getNextIdentity() = 0;
};

} // namespace Database
} // namespace Kestrune
