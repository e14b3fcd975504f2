#pragma once

#include "core/effects/EffectType.h"

#include <QVariant>

#include <array>

namespace KestruneCore {

// The default parameters of one effect type, in the column order of the kind that
// serves it; columns the kind does not have are empty.
struct EffectTypeDefaults
{
    static constexpr int ColumnCount = 10;

    EffectType type = EffectType::None;
    std::array<QVariant, ColumnCount> values;
};

// A copy of the type's record; a type without one (no kind, or a reverb without stored
// defaults) gives type None and ten empty columns.
EffectTypeDefaults effectTypeDefaults(EffectType type);

} // namespace KestruneCore
