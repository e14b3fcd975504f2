#pragma once

namespace KestruneCore {

// A getter of a block of a member or of a block, such as a channel's input stage.
template <typename TGetMember>
struct GangMemberTypeTrait;

template <typename C, typename M>
struct GangMemberTypeTrait<M* (C::*)() const>
{
    using Owner = C;
    using Member = M;
};

} // namespace KestruneCore
