/*
 * Constructs the strip, bus and master mirrors from one shared set of collaborators: every object
 * gets the sender and the meter list, and strips and buses also get the engine manager. The
 * factory keeps no record of what it creates, so two calls with the same numbers give two separate
 * objects.
 */
#include "engine/mirror/EngineChannelFactory.h"

#include "engine/manager/EngineManagerBase.h"
#include "engine/mirror/ConsoleBusChannel.h"
#include "engine/mirror/ConsoleChannel.h"
#include "engine/mirror/ConsoleMasterChannel.h"

namespace Kestrune {
namespace Engine {

EngineChannelFactory::EngineChannelFactory(std::shared_ptr<IEngineMessageSender> sender,
                                           EMS::EngineManagerBase* engineManager, EMS::IMeterList* meterList)
    : m_sender(std::move(sender))
    , m_engineManager(engineManager)
    , m_meterList(meterList)
{
}

IConsoleChannel* EngineChannelFactory::createInputChannel(quint16 number, quint16 engineChannel) const
{
    return new ConsoleChannel(m_meterList, ChannelType::Input, number, engineChannel, EMS::EmsChannel::NoBus, m_sender,
                              m_engineManager);
}

IConsoleChannel* EngineChannelFactory::createChannel(ChannelType type, quint16 number, quint16 engineChannel,
                                                     quint16 busNumber) const
{
    // The bus number is passed on as given, also for ChannelType::Input; only createInputChannel
    // sets NoBus itself.
    return new ConsoleChannel(m_meterList, type, number, engineChannel, busNumber, m_sender, m_engineManager);
}

IBusMaster* EngineChannelFactory::createConsoleBusChannel(ChannelType type, quint16 number, quint16 engineChannel,
                                                          quint16 busNumber, quint16 consoleBusIndex) const
{
    return new ConsoleBusChannel(m_meterList, type, number, engineChannel, busNumber, consoleBusIndex, m_sender,
                                 m_engineManager);
}

IBusMaster* EngineChannelFactory::createConsoleMasterChannel(quint16 number, quint16 engineChannel, quint16 busNumber,
                                                             quint16 consoleBusIndex) const
{
    // The constructor wants the console bus index before the engine channel and bus number, unlike
    // this method's own parameters. All four are quint16, so the compiler would accept a swapped
    // pair.
    return new ConsoleMasterChannel(m_sender, m_meterList, number, consoleBusIndex, engineChannel, busNumber);
}

} // namespace Engine
} // namespace Kestrune
