#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace KestruneCore {

// Maps any member of a gang to its object of kind M that a link watches (a block, a band, a
// send), or to null when that member has none. A console builds thousands of links whose
// getters nest one in the next; copies share the one callable instead of copying the chain.
template <typename T, typename M>
class GangMemberGetter
{
public:
    GangMemberGetter() = default;

    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, GangMemberGetter>>>
    GangMemberGetter(F get)
        : m_get(std::make_shared<const Holder<std::decay_t<F>>>(std::move(get)))
    {
    }

    M* operator()(T* member) const { return m_get ? m_get->get(member) : nullptr; }

private:
    struct Callable
    {
        virtual ~Callable() = default;
        virtual M* get(T* member) const = 0;
    };

    template <typename F>
    struct Holder final : Callable
    {
        explicit Holder(F function)
            : function(std::move(function))
        {
        }
        M* get(T* member) const override { return function(member); }
        F function;
    };

    std::shared_ptr<const Callable> m_get;
};

// Makes one link: given the watched object of the owning member and the way to reach the
// same object on every other member.
template <typename T, typename M>
using GangLinkHandler = std::function<void(M* origin, const GangMemberGetter<T, M>& getter)>;

// Runs a link handler once for each watched object a builder stands for (one, or one per
// element of a list).
template <typename T, typename M>
using GangRegistrar = std::function<void(const GangLinkHandler<T, M>& handler)>;

} // namespace KestruneCore
