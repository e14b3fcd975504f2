#pragma once

#include "core/loading/IDataLoader.h"
#include "core/loading/IMatrixInputDataLoader.h"

#include <memory>

namespace KestruneCore {
class IMatrixBusSend;
}

namespace Kestrune::Core {

// Loads a matrix input by loading its sends in list order; each send is judged by the
// matrix send loader alone.
class MatrixInputDataLoader final : public IMatrixInputDataLoader
{
public:
    explicit MatrixInputDataLoader(const std::shared_ptr<IDataLoader<KestruneCore::IMatrixBusSend>>& matrixBusSendLoader);
    ~MatrixInputDataLoader() override;

    void loadDataTo(KestruneCore::IMatrixInput* matrixInput, const SnapshotLoadContext& context) override;

private:
    std::shared_ptr<IDataLoader<KestruneCore::IMatrixBusSend>> m_matrixBusSendLoader;
};

} // namespace Kestrune::Core
