#pragma once

#include "common/ClampToRange.h"
#include "core/effects/EffectTypeDefaults.h"

class QObject;

// The setter and reset steps that every effect kind shares.
namespace KestruneCore::EffectParameter {

// Clamps value into [minimum, maximum] and stores it. Returns whether the write must be
// announced: the value changed (exact comparison) or the kind is forced (during a reset).
// old receives the value that was replaced.
template <typename T>
bool assign(T& field, T value, T minimum, T maximum, bool forced, T& old)
{
    const T clamped = Kestrune::Common::clampToRange(value, minimum, maximum);
    if (clamped == field && !forced)
        return false;
    old = field;
    field = clamped;
    return true;
}

// assign, then the kind's change signal with the old and the new value.
template <typename Kind, typename Signal, typename T>
void apply(Kind* kind, Signal signal, T& field, T value, T minimum, T maximum, bool forced)
{
    T old{};
    if (assign(field, value, minimum, maximum, forced, old))
        emit(kind->*signal)(old, field);
}

// The switches: no clamp, a signal without arguments.
template <typename Kind, typename Signal>
void applySwitch(Kind* kind, Signal signal, bool& field, bool value, bool forced)
{
    if (field == value && !forced)
        return;
    field = value;
    emit(kind->*signal)();
}

// Columns of a default-parameter record. An empty column reads as 0 or false; integer
// parameters take the number truncated toward zero.
float floatColumn(const EffectTypeDefaults& defaults, int column);
int intColumn(const EffectTypeDefaults& defaults, int column);
bool boolColumn(const EffectTypeDefaults& defaults, int column);

// The current type of the effect slot that owns the kind (its QObject parent). A kind
// without a slot has no type to reset to and gets None, whose record is empty.
EffectType slotType(const QObject* kind);

} // namespace KestruneCore::EffectParameter
