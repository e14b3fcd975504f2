#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// The polarity of a channel's input stage.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceInputPolarity : std::int32_t
{
    NotReversed = 0,
    LeftAndRightReversed = 1,
    LeftReversed = 2,
    RightReversed = 3,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceInputPolarity)
