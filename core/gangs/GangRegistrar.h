#pragma once

#include <functional>

namespace KestruneCore {

// Maps any member of a gang to its object of kind M that a link watches (a block, a band, a
// send), or to null when that member has none.
template <typename T, typename M>
using GangMemberGetter = std::function<M*(T*)>;

// Makes one link: given the watched object of the owning member and the way to reach the
// same object on every other member.
template <typename T, typename M>
using GangLinkHandler = std::function<void(M* origin, const GangMemberGetter<T, M>& getter)>;

// Runs a link handler once for each watched object a builder stands for (one, or one per
// element of a list).
template <typename T, typename M>
using GangRegistrar = std::function<void(const GangLinkHandler<T, M>& handler)>;

} // namespace KestruneCore
