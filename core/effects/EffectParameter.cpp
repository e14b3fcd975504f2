/*
 * Reads typed values out of a type's default-parameter record and finds the type whose record a
 * kind should use, by way of the kind's parent.
 */
#include "core/effects/EffectParameter.h"

#include "core/effects/IEffect.h"

#include <QtDebug>

namespace KestruneCore::EffectParameter {

float floatColumn(const EffectTypeDefaults& defaults, int column)
{
    return defaults.values[column].toFloat();
}

int intColumn(const EffectTypeDefaults& defaults, int column)
{
    // Passes through float, so 3.9 gives 3 and -3.9 gives -3, and whole numbers are exact up to
    // 16777216.
    return static_cast<int>(floatColumn(defaults, column));
}

bool boolColumn(const EffectTypeDefaults& defaults, int column)
{
    return defaults.values[column].toBool();
}

EffectType slotType(const QObject* kind)
{
    if (const auto* slot = qobject_cast<const IEffect*>(kind->parent()))
        return slot->type();
    qWarning() << "Effect kind" << kind->metaObject()->className()
               << "belongs to no effect slot; resetting to empty defaults";
    return EffectType::None;
}

} // namespace KestruneCore::EffectParameter
