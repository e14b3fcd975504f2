/*
 * Declares the factory that assembles multiband and keyed dynamics blocks out of processors,
 * passbands, meters and sockets supplied by the factories it is constructed with. It keeps no list
 * of the blocks it makes; they are handed out by return value and by signal.
 */
#pragma once

#include "core/processing/IDynamicsFactory.h"

#include <memory>

namespace Kestrune::Core {
class ILocalSocketFactory;
}

namespace KestruneCore {

class IDynamicsProcessorFactory;
class IMeterFactory;
class IPassbandFactory;

class DynamicsFactory : public IDynamicsFactory
{
    Q_OBJECT

public:
    // The socket factory may be null; keyed blocks are then made without a key input.
    DynamicsFactory(IDynamicsProcessorFactory* processorFactory, IPassbandFactory* passbandFactory,
                    std::shared_ptr<IMeterFactory> meterFactory,
                    std::shared_ptr<Kestrune::Core::ILocalSocketFactory> localSocketFactory, QObject* parent = nullptr);

    // Unlike the keyed block, this one has its defaults set before it is announced.
    IMultiBandDynamics* createMultiBandDynamics(IConsoleState* consoleState, quint16 channelNumber,
                                                ChannelType channelType, IDynamicsOscAddressBuilder* builder,
                                                QObject* parent) override;
    // The block is left as built (gate mode); the console's defaults reach it later.
    IKeyedDynamics* createKeyedDynamics(IConsoleState* consoleState, quint16 channelNumber, ChannelType channelType,
                                        IDynamicsOscAddressBuilder* builder, IInternalSocketInfo* socketInfo,
                                        QObject* parent) override;

private:
    // Not owned; both plain pointers must stay valid while blocks are created.
    IDynamicsProcessorFactory* m_processorFactory;
    IPassbandFactory* m_passbandFactory;
    std::shared_ptr<IMeterFactory> m_meterFactory;
    std::shared_ptr<Kestrune::Core::ILocalSocketFactory> m_localSocketFactory;
};

} // namespace KestruneCore
