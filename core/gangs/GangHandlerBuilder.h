#pragma once

#include "core/gangs/Gang.h"
#include "core/gangs/GangRegistrar.h"
#include "core/gangs/GangSignalTypeTrait.h"
#include "core/gangs/IGangController.h"
#include "core/processing/GangingMode.h"

#include <QObject>

#include <memory>
#include <tuple>
#include <utility>

namespace KestruneCore {

// A signal link under construction: the watched objects (from the registrar) and their
// signal, whose last argument is the GangingMode. callFunction or callMethod completes it.
template <typename T, typename M, typename TSignal>
class GangHandlerBuilder
{
public:
    GangHandlerBuilder(IGangController<T>* controller, GangRegistrar<T, M> registrar, TSignal signal)
        : m_controller(controller)
        , m_registrar(std::move(registrar))
        , m_signal(signal)
    {
    }

    // The follow function gets each follower's object with the signal's arguments, the mode
    // included, and decides what the mode means.
    template <typename F>
    void callFunction(F follow)
    {
        link(std::move(follow), false);
    }

    // For switches: each follower's setter gets the signalled value, unless the change is
    // one the member keeps to itself.
    template <typename Setter>
    void callMethod(Setter setter)
    {
        link([setter](M* follower, const auto& value, const auto&...) { (follower->*setter)(value); }, true);
    }

private:
    template <typename F>
    void link(F follow, bool stopWhenExcluded)
    {
        IGangController<T>* const controller = m_controller;
        const TSignal signal = m_signal;
        m_registrar([=](M* origin, const GangMemberGetter<T, M>& getter) {
            if (origin)
                connectSignal(origin, signal, controller, getter, follow, stopWhenExcluded);
        });
    }

    template <typename F, typename S, typename... Args>
    static void connectSignal(M* origin, void (S::*signal)(Args...), IGangController<T>* controller,
                              GangMemberGetter<T, M> getter, F follow, bool stopWhenExcluded)
    {
        T* const owner = controller->member();
        QObject::connect(
            origin, signal, origin,
            [controller, owner, getter, follow, stopWhenExcluded](Args... args) {
                const GangingMode mode = std::get<sizeof...(Args) - 1>(std::tie(args...));
                if (stopWhenExcluded && mode == GangingMode::NoFollow)
                    return;
                const std::shared_ptr<Gang<T>> gang = controller->gang().lock();
                if (!gang || gang->isHeldBack())
                    return;
                gang->updating = true;
                for (T* member : gang->membersSnapshot()) {
                    if (member == owner)
                        continue;
                    if (M* follower = getter(member))
                        follow(follower, args...);
                }
                gang->updating = false;
            },
            Qt::DirectConnection);
    }

    IGangController<T>* m_controller;
    GangRegistrar<T, M> m_registrar;
    TSignal m_signal;
};

} // namespace KestruneCore
