#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// Whether a channel is stereo; mono, LCR and LRM channels are NotStereo.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceStereoMode : std::int32_t
{
    NotStereo = 0,
    Stereo = 1,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceStereoMode)
