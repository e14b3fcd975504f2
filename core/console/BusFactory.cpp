/*
 * Creates the buses from the counts in the console settings and hands each to the repository, with
 * the given parent as QObject owner.
 */
#include "core/console/BusFactory.h"

#include "core/console/Bus.h"
#include "core/console/IBusRepository.h"
#include "core/console/IConsoleSettings.h"

namespace KestruneCore {

BusFactory::BusFactory(std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings,
                       std::shared_ptr<IBusRepository> busRepository)
    : m_consoleSettings(std::move(consoleSettings))
    , m_busRepository(std::move(busRepository))
{
}

void BusFactory::createConsoleBusses(QObject* parent) const
{
    for (quint16 i = 0; i < m_consoleSettings->numberOfBusChannels(); ++i)
        m_busRepository->addChannelOutputBus(new Bus(i, BusType::ChannelOutput, parent));
    // Shares the list of the aux/group buses, where its id decides its place.
    m_busRepository->addChannelOutputBus(new Bus(m_consoleSettings->masterBusId(), BusType::Master, parent));
    // Ids start at 0 again, which is harmless because matrix buses have their own list.
    for (quint16 j = 0; j < m_consoleSettings->numberOfMatrixChannels(); ++j)
        m_busRepository->addMatrixBus(new Bus(j, BusType::Matrix, parent));
}

} // namespace KestruneCore
