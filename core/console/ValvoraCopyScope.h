/*
 * Carries three independent yes-or-no choices, fixed at construction unless the whole object is
 * assigned, and can be tested as a whole for having anything to copy.
 */
#pragma once

namespace Kestrune::Core {

// Which settings of the tube block a copy transfers.
class ValvoraCopyScope
{
public:
    constexpr ValvoraCopyScope(bool enabled, bool bias, bool drive)
        : m_enabled(enabled)
        , m_bias(bias)
        , m_drive(drive)
    {
    }

    constexpr bool enabled() const { return m_enabled; }
    constexpr bool bias() const { return m_bias; }
    constexpr bool drive() const { return m_drive; }

    // One flag is enough: (false, false, true) tests true. Being explicit, it works in conditions
    // but does not turn into a number by accident.
    constexpr explicit operator bool() const { return m_enabled || m_bias || m_drive; }

private:
    bool m_enabled;
    bool m_bias;
    bool m_drive;
};

} // namespace Kestrune::Core
