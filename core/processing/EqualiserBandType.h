#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// The shape of an equaliser band. Only the outer bands may take a shelf.
enum class EqualiserBandType : std::int32_t
{
    Bell = 0,
    LowShelf = 1,
    HighShelf = 2,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::EqualiserBandType)
