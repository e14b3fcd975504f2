#pragma once

namespace Kestrune::Core {

// Whether a copy transfers an insert's settings.
class InsertCopyScope
{
public:
    constexpr explicit InsertCopyScope(bool copied)
        : m_copied(copied)
    {
    }

    constexpr explicit operator bool() const { return m_copied; }

private:
    bool m_copied;
};

} // namespace Kestrune::Core
