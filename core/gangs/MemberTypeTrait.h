#pragma once

namespace KestruneCore {

// The key getter of a list element, by which the elements of different members are paired
// (a band number, a bus id).
template <typename TMember>
struct MemberTypeTrait;

template <typename E, typename K>
struct MemberTypeTrait<K (E::*)() const>
{
    using Element = E;
    using Key = K;
};

} // namespace KestruneCore
