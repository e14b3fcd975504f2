#pragma once

namespace Kestrune::Core {

// Whether a copy transfers the equaliser.
class EqualiserCopyScope
{
public:
    constexpr explicit EqualiserCopyScope(bool copied)
        : m_copied(copied)
    {
    }

    constexpr explicit operator bool() const { return m_copied; }

private:
    bool m_copied;
};

} // namespace Kestrune::Core
