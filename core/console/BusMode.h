#pragma once

#include <QMetaType>

namespace KestruneCore {

// How a bus mixes: aux and group buses switch between the first two; the master and the
// matrix buses report their own fixed modes.
enum class BusMode : int
{
    Aux = 0,
    Group = 1,
    Master = 2,
    Matrix = 3,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::BusMode)
