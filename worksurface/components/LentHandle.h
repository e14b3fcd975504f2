#pragma once

#include <memory>
#include <utility>

namespace Kestrune::Worksurface {

// A handle a component lends to one binding. The component keeps the only strong
// reference; the binding gets a weak one, which expires as soon as the component drops
// the handle. Handles are QObjects, possibly still in a queued call, so they go with
// deleteLater rather than at once.
template <typename Handle, typename... Args>
std::shared_ptr<Handle> makeLentHandle(Args&&... args)
{
    return std::shared_ptr<Handle>(new Handle(std::forward<Args>(args)...), [](Handle* handle) {
        handle->deleteLater();
    });
}

} // namespace Kestrune::Worksurface
