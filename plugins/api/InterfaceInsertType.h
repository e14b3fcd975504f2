#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// Which insert of a channel; any other value selects none.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceInsertType : std::int32_t
{
    PreProcessing = 1,
    PostProcessing = 2,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceInsertType)
