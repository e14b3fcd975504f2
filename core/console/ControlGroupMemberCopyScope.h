#pragma once

namespace Kestrune::Core {

// Whether a copy transfers the members of a control group.
class ControlGroupMemberCopyScope
{
public:
    constexpr explicit ControlGroupMemberCopyScope(bool copied)
        : m_copied(copied)
    {
    }

    constexpr explicit operator bool() const { return m_copied; }

private:
    bool m_copied;
};

} // namespace Kestrune::Core
