#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// Which block of a channel's dynamics a processor belongs to; fixed when it is built.
enum class DynamicsType : std::int32_t
{
    MultiBand = 0,
    Keyed = 1,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::DynamicsType)
