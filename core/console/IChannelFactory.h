/*
 * Abstract factory for single channels. Each create method takes the address builder, the channel
 * number, the console state and a QObject parent, and hands the channel back as a plain pointer,
 * while the signals carry the same kinds of channel to listeners that did not make the call. Bus,
 * master and matrix channels share one result type and one signal, so a listener that treats them
 * differently has to tell them apart by the channel itself.
 */
#pragma once

#include "core/console/SoloBusType.h"

#include <QObject>

#include <memory>
#include <vector>

namespace Kestrune::Core {
class IAutomixer;
}

namespace KestruneCore {

class IBus;
class IBusChannel;
class IChannelOscAddressBuilder;
class IConsoleState;
class IControlGroupChannel;
class IInputChannel;
class ISoloable;
class ISoloChannel;
class ISoloChannelOscAddressBuilder;

// Assembles one channel with its blocks and connections and announces it. The master and
// the matrix channels are announced as bus channels.
class IChannelFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IChannelFactory() override = default;

    // The automixer comes as a shared pointer, so an implementation that copies the pointer keeps
    // the automixer alive for as long as it holds the copy.
    virtual IInputChannel* createInputChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                              IConsoleState* consoleState,
                                              const std::shared_ptr<Kestrune::Core::IAutomixer>& automixer,
                                              QObject* parent) = 0;
    virtual IBusChannel* createBusChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber, IBus* bus,
                                          IConsoleState* consoleState, QObject* parent) = 0;
    virtual IControlGroupChannel* createControlGroupChannel(IChannelOscAddressBuilder* builder,
                                                            unsigned short channelNumber,
                                                            IConsoleState* consoleState, QObject* parent) = 0;
    virtual IBusChannel* createMasterChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                             IBus* bus, IConsoleState* consoleState, QObject* parent) = 0;
    virtual IBusChannel* createMatrixChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                             IBus* bus, IConsoleState* consoleState, QObject* parent) = 0;
    // The soloables are plain pointers that convey no ownership. The last flag lets the caller
    // decide for each solo channel whether it is registered with the solo controller.
    virtual ISoloChannel* createSoloChannel(ISoloChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                            IConsoleState* consoleState, SoloBusType soloBusType,
                                            const std::vector<ISoloable*>& soloables,
                                            bool registerWithSoloController, QObject* parent) = 0;

signals:
    // The parameter types are spelled with their namespace because Qt matches signatures as text
    // in string-based connections.
    void inputChannelCreated(KestruneCore::IInputChannel* channel);
    void busChannelCreated(KestruneCore::IBusChannel* channel);
    void soloChannelCreated(KestruneCore::ISoloChannel* channel);
    void controlGroupChannelCreated(KestruneCore::IControlGroupChannel* channel);
};

} // namespace KestruneCore
