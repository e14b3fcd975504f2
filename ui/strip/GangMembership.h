#pragma once

#include "core/gangs/Gang.h"
#include "core/gangs/IGangController.h"

#include <QColor>
#include <QtGlobal>

#include <memory>

namespace UserInterface {

// How the facades read a gang they hold weakly and change a member's gang.
namespace GangMembership {

// Transparent once the gang has gone or when its colour text names no colour.
template <typename T>
QColor gangColorOf(const std::weak_ptr<KestruneCore::Gang<T>>& gang)
{
    const std::shared_ptr<KestruneCore::Gang<T>> live = gang.lock();
    const QColor color = live ? QColor(live->color) : QColor();
    return color.isValid() ? color : QColor(Qt::transparent);
}

// 0 once the gang has gone.
template <typename T>
quint64 gangIdOf(const std::weak_ptr<KestruneCore::Gang<T>>& gang)
{
    const std::shared_ptr<KestruneCore::Gang<T>> live = gang.lock();
    return live ? live->id : 0;
}

// Joins or leaves through the member's controller, and returns the controller's answer. A
// gang announces each member it takes in or lets go; a membership left as it was is
// announced here, so the member's watchers hear of every attempt once.
template <typename T, typename Change, typename Announce>
bool changeGang(KestruneCore::IGangController<T>* controller, Change change, Announce announce)
{
    const quint64 before = gangIdOf(controller->gang());
    const bool result = change(*controller);
    if (gangIdOf(controller->gang()) == before)
        announce();
    return result;
}

} // namespace GangMembership

} // namespace UserInterface
