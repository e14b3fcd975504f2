/*
 * Builds whole sets of channels, one call for each kind, with the console state and a QObject
 * parent handed to every call. The calls depend on each other in one place: createSoloChannels
 * needs the soloables as an argument, so those objects have to exist before it runs.
 */
#pragma once

#include "core/console/BusChannelList.h"

#include <memory>
#include <vector>

class QObject;

namespace Kestrune::Core {
class IAutomixer;
}

namespace KestruneCore {

class IBusChannel;
class IConsoleState;
class IControlGroupChannel;
class IInputChannel;
class ISoloable;
class ISoloChannel;

// Makes the channels of each kind, numbers them and returns them in creation order.
class IChannelListFactory
{
public:
    virtual ~IChannelListFactory() = default;

    virtual std::vector<IInputChannel*> createInputChannels(
        IConsoleState* consoleState, const std::shared_ptr<Kestrune::Core::IAutomixer>& automixer,
        QObject* parent) = 0;
    virtual BusChannelList createBusChannels(IConsoleState* consoleState, QObject* parent) = 0;
    virtual std::vector<IControlGroupChannel*> createControlGroupChannels(IConsoleState* consoleState,
                                                                          QObject* parent) = 0;
    // The soloables are handed to every solo channel.
    virtual std::vector<ISoloChannel*> createSoloChannels(IConsoleState* consoleState,
                                                          const std::vector<ISoloable*>& soloables,
                                                          QObject* parent) = 0;
    // Matrix channels use the same interface as bus channels but come back in a separate result,
    // so handling both kinds means going through both.
    virtual std::vector<IBusChannel*> createMatrixChannels(IConsoleState* consoleState, QObject* parent) = 0;
};

} // namespace KestruneCore
