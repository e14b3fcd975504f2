#pragma once

#include "common/CustomSetGetProperty.h"
#include "common/Property.h"
#include "common/ValuePropertyBase.h"

namespace KestruneCore {

// Writes one follower's property for its gang, with reason Gang: a delta is added to the
// follower's own value, a value is taken as it is; the follower's own limits apply.
struct GangedPropertyWriter
{
    template <typename P>
    struct ValueType;

    template <typename V, typename L, bool D>
    struct ValueType<Kestrune::Common::Property<V, L, D>>
    {
        using Type = V;
    };

    template <typename X>
    struct Same
    {
        using Type = X;
    };

    // A property that stores its value.
    template <typename V, typename L, bool D>
    static void write(Kestrune::Common::ValuePropertyBase<V, L, D>& property, const typename Same<V>::Type& value,
                      bool isDelta)
    {
        if constexpr (D) {
            property.internalSetValue(isDelta ? V(property.value() + value) : value, false,
                                      Kestrune::Common::ValueChangeReason::Gang);
        } else {
            // A delta cannot be applied to a switch or a choice.
            if (isDelta)
                return;
            property.internalSetValue(value, false, Kestrune::Common::ValueChangeReason::Gang);
        }
    }

    // A property kept by its owner, whose setter reports whether it changed.
    template <typename V, typename L, bool D>
    static void write(Kestrune::Common::CustomSetGetProperty<V, L, D, false>& property,
                      const typename Same<V>::Type& value, bool isDelta)
    {
        auto& access = property.accessor();
        const V old = access.get();
        V target = value;
        if constexpr (D) {
            if (isDelta)
                target = V(old + value);
        } else if (isDelta) {
            return;
        }
        if (target == old || !access.set(target))
            return;
        const V now = access.get();
        if constexpr (D)
            property.notifyObservers(now, V(now - old), Kestrune::Common::ValueChangeReason::Gang);
        else
            property.notifyObservers(now, Kestrune::Common::ValueChangeReason::Gang);
    }

    // A gain kept by its owner: a delta goes through the owner's gang-delta setter, which
    // keeps the offsets between members even past the end of the range.
    template <typename V, typename L, bool D>
    static void write(Kestrune::Common::CustomSetGetProperty<V, L, D, true>& property,
                      const typename Same<V>::Type& value, bool isDelta)
    {
        if (!isDelta) {
            property.setValue(value, false, Kestrune::Common::ValueChangeReason::Gang);
            return;
        }
        const V applied = property.accessor().setByGangDelta(value);
        if (applied == V())
            return;
        property.notifyObservers(property.accessor().get(), applied, Kestrune::Common::ValueChangeReason::Gang);
    }
};

} // namespace KestruneCore
