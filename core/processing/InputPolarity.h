#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// Polarity reversal of an input stage. One-leg reversal exists only on a stereo input.
enum class InputPolarity : std::int32_t
{
    NotReversed = 0,
    BothReversed = 1,
    LeftReversed = 2,
    RightReversed = 3,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::InputPolarity)
