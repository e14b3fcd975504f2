#pragma once

namespace Kestrune::Core {
class ISessionData;
}

namespace KestruneCore {

// Gives a session record made for a file that had none the values of a new session.
class IDefaultSessionDataProvider
{
public:
    virtual ~IDefaultSessionDataProvider() = default;

    virtual void setDefaultDataValues(Kestrune::Core::ISessionData* data) = 0;
};

} // namespace KestruneCore
