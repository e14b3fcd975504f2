#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// How solos on one solo bus combine.
enum class SoloMode : std::int32_t
{
    // Soloing a channel un-solos the others on the bus.
    SingleSolo = 1,
    // Solos add up.
    MultiSolo = 2,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::SoloMode)
