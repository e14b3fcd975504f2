#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// What a bus is, fixed when it is made; it decides the repository list the bus goes to.
enum class BusType : std::int32_t
{
    // An aux/group bus.
    ChannelOutput = 0,
    Master = 1,
    Matrix = 2,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::BusType)
