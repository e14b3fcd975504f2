#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune::Core {

// Which of the equaliser and the dynamics comes first in a channel's signal path.
enum class EqDynamicsOrder : std::int32_t
{
    EqualiserFirst = 0,
    DynamicsFirst = 1,
};

} // namespace Kestrune::Core

Q_DECLARE_METATYPE(Kestrune::Core::EqDynamicsOrder)
