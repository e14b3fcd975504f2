/*
 * Turns the console's channel counts and bus lists into channels. Inputs, control groups and solo
 * channels are counted from the settings, while bus, master and matrix channels follow the buses
 * the repository returns. Each pass of a loop asks for one root address builder, hands it to the
 * channel factory with a number, and stores the returned pointer in creation order. Nothing made
 * is remembered here, so calling a method twice builds a second set under the given parent.
 */
#include "core/console/ChannelListFactory.h"

#include "core/console/BusType.h"
#include "core/console/IBus.h"
#include "core/console/IBusRepository.h"
#include "core/console/IChannelFactory.h"
#include "core/console/IConsoleSettings.h"
#include "core/console/IOscAddressBuilderFactory.h"

#include <QObject>

namespace KestruneCore {

// The address builder factory and the channel factory are plain pointers that are not owned here,
// so both must outlive this object; the shared pointers keep their targets alive by themselves.
ChannelListFactory::ChannelListFactory(IOscAddressBuilderFactory* addressBuilderFactory,
                                       std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings,
                                       IChannelFactory* channelFactory, std::shared_ptr<IBusRepository> busRepository,
                                       std::shared_ptr<IChannelBusSendsAndMembersFactory> busSendsAndMembersFactory)
    : m_addressBuilderFactory(addressBuilderFactory)
    , m_consoleSettings(std::move(consoleSettings))
    , m_channelFactory(channelFactory)
    , m_busRepository(std::move(busRepository))
    , m_busSendsAndMembersFactory(std::move(busSendsAndMembersFactory))
{
}

// Every list call parents its root builders to a temporary object that takes them along when
// the call returns. The counts are read from the settings on every pass.

std::vector<IInputChannel*> ChannelListFactory::createInputChannels(
    IConsoleState* consoleState, const std::shared_ptr<Kestrune::Core::IAutomixer>& automixer, QObject* parent)
{
    // Being on the stack, this owner also frees the builders when an exception leaves the loop.
    QObject builders;
    std::vector<IInputChannel*> channels;
    // Input numbers start at 1 and include the count itself: a count of 2 gives channels 1 and 2,
    // and a count of 0 gives an empty list.
    for (unsigned short n = 1; n <= m_consoleSettings->numberOfInputChannels(); ++n) {
        // The request carries no number, so builder and channel number are matched only by the
        // order of the loop.
        auto* builder = m_addressBuilderFactory->createNextInputChannelOscAddressBuilder(&builders);
        channels.push_back(m_channelFactory->createInputChannel(builder, n, consoleState, automixer, parent));
    }
    return channels;
}

BusChannelList ChannelListFactory::createBusChannels(IConsoleState* consoleState, QObject* parent)
{
    QObject builders;
    BusChannelList channels;
    for (IBus* bus : m_busRepository->channelOutputBusses()) {
        // The channel number is one above the bus id, so bus 0 becomes channel 1. It follows the
        // id, not the position in the list, and skipped buses leave gaps in the numbers.
        const unsigned short number = bus->busId() + 1;
        switch (bus->busType()) {
        case BusType::ChannelOutput: {
            auto* builder = m_addressBuilderFactory->createNextBusChannelOscAddressBuilder(&builders);
            channels.busChannels.push_back(
                m_channelFactory->createBusChannel(builder, number, bus, consoleState, parent));
            break;
        }
        case BusType::Master: {
            auto* builder = m_addressBuilderFactory->createMasterChannelOscAddressBuilder(&builders);
            // This is a single pointer, not a list: if the repository held two master buses, both
            // channels would be made but only the later one returned.
            channels.masterChannel = m_channelFactory->createMasterChannel(builder, number, bus, consoleState, parent);
            break;
        }
        default:
            // Only aux/group buses and the master have a channel of this list.
            break;
        }
    }
    return channels;
}

std::vector<IControlGroupChannel*> ChannelListFactory::createControlGroupChannels(IConsoleState* consoleState,
                                                                                  QObject* parent)
{
    QObject builders;
    std::vector<IControlGroupChannel*> channels;
    // Control groups count from 0, unlike inputs and solo channels: a count of 3 gives numbers 0,
    // 1 and 2.
    for (unsigned short n = 0; n < m_consoleSettings->numberOfControlGroupChannels(); ++n) {
        auto* builder = m_addressBuilderFactory->createNextControlGroupChannelOscAddressBuilder(&builders);
        channels.push_back(m_channelFactory->createControlGroupChannel(builder, n, consoleState, parent));
    }
    return channels;
}

std::vector<ISoloChannel*> ChannelListFactory::createSoloChannels(IConsoleState* consoleState,
                                                                  const std::vector<ISoloable*>& soloables,
                                                                  QObject* parent)
{
    QObject builders;
    std::vector<ISoloChannel*> channels;
    for (unsigned short n = 1; n <= m_consoleSettings->numberOfSoloChannels(); ++n) {
        auto* builder = m_addressBuilderFactory->createNextSoloChannelOscAddressBuilder(&builders);
        // Only the first solo channel answers to the solo controller.
        const bool first = n == 1;
        // One test sets both arguments: channel 1 gets SoloBus1 and is registered, while channels
        // 2 and up share SoloBus2 and are not.
        channels.push_back(m_channelFactory->createSoloChannel(
            builder, n, consoleState, first ? SoloBusType::SoloBus1 : SoloBusType::SoloBus2, soloables, first, parent));
    }
    return channels;
}

std::vector<IBusChannel*> ChannelListFactory::createMatrixChannels(IConsoleState* consoleState, QObject* parent)
{
    QObject builders;
    std::vector<IBusChannel*> channels;
    for (IBus* bus : m_busRepository->matrixBusses()) {
        auto* builder = m_addressBuilderFactory->createNextMatrixChannelOscAddressBuilder(&builders);
        // The number comes from the bus id, but the builder comes from the order of the list, so
        // reordering the matrix buses would pair them with different builders.
        channels.push_back(
            m_channelFactory->createMatrixChannel(builder, bus->busId() + 1, bus, consoleState, parent));
    }
    return channels;
}

} // namespace KestruneCore
