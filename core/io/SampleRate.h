#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {
namespace Core {

// The session's engine sample rate, in hertz. Stored in session files: the numbers never change.
enum class SampleRate : std::int32_t
{
    SampleRate48kHz = 48000,
    SampleRate96kHz = 96000,
};

} // namespace Core
} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::Core::SampleRate)
