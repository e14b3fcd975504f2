#pragma once

#include "core/console/IBusFactory.h"

#include <memory>

namespace Kestrune::Core {
class IConsoleSettings;
}

namespace KestruneCore {

class IBusRepository;

// Makes the console's aux/group buses, the master bus and the matrix buses, in that order,
// and files them in the bus repository.
class BusFactory : public IBusFactory
{
public:
    BusFactory(std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings,
               std::shared_ptr<IBusRepository> busRepository);

    void createConsoleBusses(QObject* parent) const override;

private:
    std::shared_ptr<Kestrune::Core::IConsoleSettings> m_consoleSettings;
    std::shared_ptr<IBusRepository> m_busRepository;
};

} // namespace KestruneCore
