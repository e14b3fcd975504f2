#pragma once

#include "core/console/IMatrixInputFactory.h"

#include <memory>

namespace Kestrune::Core {
class ILocalSocketFactory;
}

namespace KestruneCore {

class IBusMemberFactory;
class IBusRepository;
class IMatrixBusSendFactory;
class IMeterFactory;
class IScopeManager;

// Builds a matrix input with a send and a bus member for every matrix bus, and its source
// socket. The members show the input's name and follow its renames.
class MatrixInputFactory : public IMatrixInputFactory
{
    Q_OBJECT

public:
    MatrixInputFactory(std::shared_ptr<IBusRepository> busRepository, IMatrixBusSendFactory* matrixBusSendFactory,
                       std::shared_ptr<Kestrune::Core::ILocalSocketFactory> localSocketFactory,
                       std::shared_ptr<IMeterFactory> meterFactory,
                       std::shared_ptr<IBusMemberFactory> busMemberFactory,
                       std::shared_ptr<IScopeManager> scopeManager, QObject* parent = nullptr);
    ~MatrixInputFactory() override;

    IMatrixInput* createMatrixInput(IConsoleState* consoleState, quint16 index, QObject* parent) override;

private:
    std::shared_ptr<IBusRepository> m_busRepository;
    IMatrixBusSendFactory* m_matrixBusSendFactory;
    std::shared_ptr<Kestrune::Core::ILocalSocketFactory> m_localSocketFactory;
    std::shared_ptr<IMeterFactory> m_meterFactory;
    std::shared_ptr<IBusMemberFactory> m_busMemberFactory;
    std::shared_ptr<IScopeManager> m_scopeManager;
};

} // namespace KestruneCore
