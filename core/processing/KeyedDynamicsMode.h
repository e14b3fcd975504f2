/*
 * Names the three modes; their values index the role table of KeyedDynamics.
 */
#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

enum class KeyedDynamicsMode : std::int32_t
{
    KeyedCompressor = 0,
    Gate = 1,
    Ducker = 2,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::KeyedDynamicsMode)
