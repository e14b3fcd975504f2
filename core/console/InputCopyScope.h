/*
 * Carries seven independent yes/no choices that tell a copy which input settings to take over. The
 * constructor sets the flags, callers read them back one at a time, and the conversion to bool
 * tells whether any is set.
 */
#pragma once

namespace Kestrune::Core {

// Which settings of the input stage a copy transfers.
class InputCopyScope
{
public:
    // All seven arguments are bool, so a swapped pair still compiles; keep to this order.
    constexpr InputCopyScope(bool trim, bool polarity, bool delay, bool delayEnabled, bool inputTracking,
                             bool width, bool balance)
        : m_trim(trim)
        , m_polarity(polarity)
        , m_delay(delay)
        , m_delayEnabled(delayEnabled)
        , m_inputTracking(inputTracking)
        , m_width(width)
        , m_balance(balance)
    {
    }

    constexpr bool trim() const { return m_trim; }
    constexpr bool polarity() const { return m_polarity; }
    constexpr bool delay() const { return m_delay; }
    constexpr bool delayEnabled() const { return m_delayEnabled; }
    constexpr bool inputTracking() const { return m_inputTracking; }
    constexpr bool width() const { return m_width; }
    constexpr bool balance() const { return m_balance; }

    // True if at least one flag is set, so a width-only scope counts as a copy. Being explicit, it
    // works in a condition but does not slip into arithmetic.
    constexpr explicit operator bool() const
    {
        return m_trim || m_polarity || m_delay || m_delayEnabled || m_inputTracking || m_width || m_balance;
    }

private:
    bool m_trim;
    bool m_polarity;
    bool m_delay;
    bool m_delayEnabled;
    bool m_inputTracking;
    bool m_width;
    bool m_balance;
};

} // namespace Kestrune::Core
