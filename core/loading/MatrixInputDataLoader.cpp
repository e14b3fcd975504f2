/*
 * Passes a load of a matrix input on to the loader of its bus sends, one call per send, and binds
 * no value of the input itself.
 */
#include "core/loading/MatrixInputDataLoader.h"

#include "core/console/IMatrixInput.h"

namespace Kestrune::Core {

MatrixInputDataLoader::MatrixInputDataLoader(
    const std::shared_ptr<IDataLoader<KestruneCore::IMatrixBusSend>>& matrixBusSendLoader)
    : m_matrixBusSendLoader(matrixBusSendLoader)
{
}

MatrixInputDataLoader::~MatrixInputDataLoader() = default;

void MatrixInputDataLoader::loadDataTo(KestruneCore::IMatrixInput* matrixInput, const SnapshotLoadContext& context)
{
    // A null input is accepted and loads nothing.
    if (!matrixInput)
        return;
    for (KestruneCore::IMatrixBusSend* send : matrixInput->matrixBusSends())
        m_matrixBusSendLoader->loadDataTo(send, context);
}

} // namespace Kestrune::Core
