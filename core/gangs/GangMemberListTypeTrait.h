#pragma once

#include <vector>

namespace KestruneCore {

// A getter of a list of elements of a member or block, by value or by const reference.
template <typename TMembers>
struct GangMemberListTypeTrait;

template <typename C, typename E>
struct GangMemberListTypeTrait<std::vector<E*> (C::*)() const>
{
    using Owner = C;
    using Element = E;
};

template <typename C, typename E>
struct GangMemberListTypeTrait<const std::vector<E*>& (C::*)() const>
{
    using Owner = C;
    using Element = E;
};

} // namespace KestruneCore
