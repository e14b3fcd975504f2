#pragma once

namespace Kestrune::Core {

// Which bus sends a copy transfers and which of their settings. Only the two bus kinds
// decide whether sends are copied at all; the other three qualify what is taken.
class ChannelBusSendCopyScope
{
public:
    constexpr ChannelBusSendCopyScope(bool auxSends, bool groupSends, bool enabled, bool gain, bool position)
        : m_auxSends(auxSends)
        , m_groupSends(groupSends)
        , m_enabled(enabled)
        , m_gain(gain)
        , m_position(position)
    {
    }

    constexpr bool auxSends() const { return m_auxSends; }
    constexpr bool groupSends() const { return m_groupSends; }
    constexpr bool enabled() const { return m_enabled; }
    constexpr bool gain() const { return m_gain; }
    constexpr bool position() const { return m_position; }

    constexpr explicit operator bool() const { return m_auxSends || m_groupSends; }

private:
    bool m_auxSends;
    bool m_groupSends;
    bool m_enabled;
    bool m_gain;
    bool m_position;
};

} // namespace Kestrune::Core
