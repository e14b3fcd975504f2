#pragma once

#include "core/gangs/GangLockState.h"

#include <memory>

namespace KestruneCore {

template <typename T>
class Gang;

// The link of one gangable object (a channel or a graphic equaliser) to the gang it may
// belong to. The object builds it once and keeps it for its life.
template <typename T>
class IGangController
{
public:
    virtual ~IGangController() = default;

    // Empty while the member is in no gang.
    virtual std::weak_ptr<Gang<T>> gang() const = 0;
    virtual T* member() const = 0;
    virtual GangLockState lockState() const = 0;
    // Marks the member as touched in its gang, or no longer touched.
    virtual void setActive(bool active) = 0;
    // Leaves the current gang, then joins the given one; true when the member is now in it.
    virtual bool join(std::weak_ptr<Gang<T>> gang) = 0;
    virtual bool leave() = 0;
};

} // namespace KestruneCore
