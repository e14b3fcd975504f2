#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// The kind of a console channel. Stored in session files: the numbers never change.
enum class ChannelType : std::int32_t
{
    Input = 0,
    Bus = 1,
    ControlGroup = 2,
    Master = 3,
    Matrix = 4,
    Solo = 5,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::ChannelType)
