#pragma once

#include <tuple>

namespace KestruneCore {

// A Qt change signal of a linked object; its last argument is the GangingMode.
template <typename TSignal>
struct GangSignalTypeTrait;

template <typename S, typename... Args>
struct GangSignalTypeTrait<void (S::*)(Args...)>
{
    using Object = S;
    using Arguments = std::tuple<Args...>;
    static constexpr std::size_t ArgumentCount = sizeof...(Args);
};

} // namespace KestruneCore
