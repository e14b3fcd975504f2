#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// The insert points of a channel, numbered as the engine numbers them.
enum class InsertType : std::int32_t
{
    PreInsert = 0,
    PostInsert = 1,
    // Input channels only.
    RecordingInsert = 2,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::InsertType)
