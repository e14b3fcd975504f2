#pragma once

namespace Kestrune::Core {

// Whether a copy transfers the pass-band filters.
class PassbandCopyScope
{
public:
    constexpr explicit PassbandCopyScope(bool copied)
        : m_copied(copied)
    {
    }

    constexpr explicit operator bool() const { return m_copied; }

private:
    bool m_copied;
};

} // namespace Kestrune::Core
