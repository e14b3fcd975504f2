#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune::Core {

// Outcome of writing the in-ear-mix card's log to a USB key.
enum class RazidUsbLogWriteResult : std::int32_t
{
    Written = 0,
    NoUsbKey = 1,
    NotEnoughSpace = 2,
    OtherError = 3,
};

} // namespace Kestrune::Core

Q_DECLARE_METATYPE(Kestrune::Core::RazidUsbLogWriteResult)
