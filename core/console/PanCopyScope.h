#pragma once

namespace Kestrune::Core {

// Which settings of the panner a copy transfers.
class PanCopyScope
{
public:
    constexpr PanCopyScope(bool pan, bool lcr)
        : m_pan(pan)
        , m_lcr(lcr)
    {
    }

    constexpr bool pan() const { return m_pan; }
    constexpr bool lcr() const { return m_lcr; }

    constexpr explicit operator bool() const { return m_pan || m_lcr; }

private:
    bool m_pan;
    bool m_lcr;
};

} // namespace Kestrune::Core
