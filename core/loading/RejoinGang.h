#pragma once

#include "core/gangs/IGangController.h"

#include <QtGlobal>

#include <memory>

namespace Kestrune::Core {

// After a load: puts a gangable object back into the gang whose id it holds. An id without
// a live gang is kept and joins nothing. An object already in that gang is left alone: a
// join leaves the held gang first, which for its only member would empty and so delete
// the very gang it is about to join. findGang answers the gang of an id as a weak pointer.
template <typename T, typename FindGang>
void rejoinGang(quint64 gangId, KestruneCore::IGangController<T>* controller, FindGang&& findGang)
{
    if (gangId == 0 || !controller)
        return;
    // Held for the whole step: leaving a gang may drop the manager's reference.
    const std::shared_ptr<KestruneCore::Gang<T>> gang = findGang(gangId).lock();
    if (!gang || controller->gang().lock() == gang)
        return;
    controller->join(gang);
}

} // namespace Kestrune::Core
