#pragma once

#include "engine/protocol/ChannelType.h"

#include <QtGlobal>

#include <memory>

namespace EMS {
class EngineManagerBase;
class IMeterList;
} // namespace EMS

namespace Kestrune {
namespace Engine {

class IBusMaster;
class IConsoleChannel;
class IEngineMessageSender;

// Builds the channel mirrors of the engine manager: the strips become its QObject
// children; the master, which is no QObject, belongs to whoever keeps it.
class EngineChannelFactory
{
public:
    EngineChannelFactory(std::shared_ptr<IEngineMessageSender> sender, EMS::EngineManagerBase* engineManager,
                         EMS::IMeterList* meterList);

    IConsoleChannel* createInputChannel(quint16 number, quint16 engineChannel) const;
    // An input channel gets no bus, whatever bus number is given.
    IConsoleChannel* createChannel(ChannelType type, quint16 number, quint16 engineChannel, quint16 busNumber) const;
    IBusMaster* createConsoleBusChannel(ChannelType type, quint16 number, quint16 engineChannel, quint16 busNumber,
                                        quint16 consoleBusIndex) const;
    IBusMaster* createConsoleMasterChannel(quint16 number, quint16 engineChannel, quint16 busNumber,
                                           quint16 consoleBusIndex) const;

private:
    std::shared_ptr<IEngineMessageSender> m_sender;
    EMS::EngineManagerBase* m_engineManager;
    EMS::IMeterList* m_meterList;
};

} // namespace Engine
} // namespace Kestrune
