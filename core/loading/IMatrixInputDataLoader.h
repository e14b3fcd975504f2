#pragma once

#include "core/loading/SnapshotLoadContext.h"

namespace KestruneCore {
class IMatrixInput;
} // namespace KestruneCore

namespace Kestrune::Core {

// Recalls a matrix input: each of its matrix bus sends goes through the matrix-bus-send
// loader.
class IMatrixInputDataLoader
{
public:
    virtual ~IMatrixInputDataLoader() = default;

    virtual void loadDataTo(KestruneCore::IMatrixInput* matrixInput, const SnapshotLoadContext& context) = 0;
};

} // namespace Kestrune::Core
