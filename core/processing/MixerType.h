#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune::Core {

// One of the two mixers of an automixer card. The numbers are the card's own group numbers.
enum class MixerType : std::int32_t
{
    A = 0,
    B = 1,
};

} // namespace Kestrune::Core

Q_DECLARE_METATYPE(Kestrune::Core::MixerType)
