#pragma once

namespace Kestrune::Core {

// Which parts of an input socket a copy transfers: its route and its preamp properties.
class SocketCopyScope
{
public:
    constexpr SocketCopyScope(bool route, bool properties)
        : m_route(route)
        , m_properties(properties)
    {
    }

    constexpr bool route() const { return m_route; }
    constexpr bool properties() const { return m_properties; }

    constexpr explicit operator bool() const { return m_route || m_properties; }

private:
    bool m_route;
    bool m_properties;
};

} // namespace Kestrune::Core
