#pragma once

#include "common/IValueChangeObserver.h"
#include "core/gangs/Gang.h"
#include "core/gangs/IGangController.h"

#include <functional>
#include <memory>
#include <utility>

namespace KestruneCore {

// Passes a member's direct change of one property on to the other members of its gang.
// Owned by the property's observer list; it reaches the gang through the owner's controller.
template <typename T, typename V>
class GangedPropertyValueObserver : public Kestrune::Common::IValueChangeObserver<V>
{
public:
    // Writes one follower: (follower, value or delta, whether it is a delta).
    using Apply = std::function<void(T* follower, const V& value, bool isDelta)>;

    GangedPropertyValueObserver(IGangController<T>* controller, Apply apply)
        : m_controller(controller)
        , m_apply(std::move(apply))
    {
    }

    void valueChanged(const V& value, Kestrune::Common::ValueChangeReason reason) override
    {
        if (reason == Kestrune::Common::ValueChangeReason::Direct)
            passOn(value, false);
    }

    void valueChanged(const V&, const V& delta, Kestrune::Common::ValueChangeReason reason) override
    {
        if (reason == Kestrune::Common::ValueChangeReason::Direct)
            passOn(delta, true);
    }

private:
    void passOn(const V& value, bool isDelta)
    {
        const std::shared_ptr<Gang<T>> gang = m_controller->gang().lock();
        if (!gang || gang->isHeldBack())
            return;
        T* const owner = m_controller->member();
        for (T* follower : gang->membersSnapshot()) {
            if (follower != owner)
                m_apply(follower, value, isDelta);
        }
    }

    IGangController<T>* const m_controller;
    const Apply m_apply;
};

} // namespace KestruneCore
