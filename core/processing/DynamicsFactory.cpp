/*
 * Builds the two kinds of dynamics block of a channel from parts made by other factories: a
 * multiband block from three processors, a crossover passband and a stereo meter, and a keyed
 * block from one processor, a key filter and, where routing exists, a side-chain receiver socket.
 * Each create method takes its addresses from the given builder, makes the parts first, hands them
 * to the block's constructor and announces the finished block by signal just before returning it.
 * Processors, passbands and blocks get the caller's parent, so their lifetime follows that object
 * and not this factory. The keyed path also ties the socket's enabled state to the block's
 * side-chain switch.
 */
#include "core/processing/DynamicsFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/IDynamicsOscAddressBuilder.h"
#include "core/console/IDynamicsProcessorOscAddressBuilder.h"
#include "core/console/IMeterFactory.h"
#include "core/console/IStereoMeter.h"
#include "core/io/ILocalSocketFactory.h"
#include "core/io/IReceiverSocket.h"
#include "core/processing/IDynamicsProcessorFactory.h"
#include "core/processing/IPassbandFactory.h"
#include "core/processing/KeyedDynamics.h"
#include "core/processing/MultiBandDynamics.h"

namespace KestruneCore {

using Kestrune::Common::BatchedConnection;

namespace {

// Combined with the keyed processor's address to give the key input its own address below that
// processor.
const QString KeyInputWord = QStringLiteral("keyinput");

} // namespace

// The processor and passband factories are held as plain pointers and must outlive this object. Of
// the four factories, just the socket factory is checked for null before use.
DynamicsFactory::DynamicsFactory(IDynamicsProcessorFactory* processorFactory, IPassbandFactory* passbandFactory,
                                 std::shared_ptr<IMeterFactory> meterFactory,
                                 std::shared_ptr<Kestrune::Core::ILocalSocketFactory> localSocketFactory,
                                 QObject* parent)
    : IDynamicsFactory(parent)
    , m_processorFactory(processorFactory)
    , m_passbandFactory(passbandFactory)
    , m_meterFactory(std::move(meterFactory))
    , m_localSocketFactory(std::move(localSocketFactory))
{
}

IMultiBandDynamics* DynamicsFactory::createMultiBandDynamics(IConsoleState* consoleState, quint16 channelNumber,
                                                             ChannelType channelType,
                                                             IDynamicsOscAddressBuilder* builder, QObject* parent)
{
    // The three bands differ here in nothing but the address builder they are given; channel, type
    // and parent are the same.
    IControllableDynamicsProcessor* first = m_processorFactory->createDynamicsProcessor(
        consoleState, builder->firstMultiBandAddressBuilder(), channelNumber, channelType, DynamicsType::MultiBand,
        parent);
    IControllableDynamicsProcessor* second = m_processorFactory->createDynamicsProcessor(
        consoleState, builder->secondMultiBandAddressBuilder(), channelNumber, channelType, DynamicsType::MultiBand,
        parent);
    IControllableDynamicsProcessor* third = m_processorFactory->createDynamicsProcessor(
        consoleState, builder->thirdMultiBandAddressBuilder(), channelNumber, channelType, DynamicsType::MultiBand,
        parent);
    IPassband* crossover =
        m_passbandFactory->createPassband(consoleState, PassbandType::Crossover, channelNumber, channelType,
                                          builder->multiBandPassbandAddressBuilder(), parent);
    const Common::OscAddress address = builder->build();
    // Meter and block share the address built once above.
    std::shared_ptr<IStereoMeter> inputMeter = m_meterFactory->createStereoMeter(address);

    // The bands are passed in the order first, second, third; swapping two would attach a band's
    // address to the wrong role in the block.
    auto* dynamics = new MultiBandDynamics(consoleState, builder->engineChannelId(), channelNumber, channelType,
                                           address, first, second, third, crossover, std::move(inputMeter), parent);
    // Defaults are set before the signal, so a listener receives a block that already holds them.
    dynamics->setDefaults();
    emit multibandDynamicsCreated(dynamics);
    return dynamics;
}

IKeyedDynamics* DynamicsFactory::createKeyedDynamics(IConsoleState* consoleState, quint16 channelNumber,
                                                     ChannelType channelType, IDynamicsOscAddressBuilder* builder,
                                                     IInternalSocketInfo* socketInfo, QObject* parent)
{
    IDynamicsProcessorOscAddressBuilder* processorBuilder = builder->keyedAddressBuilder();
    // The same processor builder serves again below for the key input's address.
    IControllableDynamicsProcessor* processor = m_processorFactory->createDynamicsProcessor(
        consoleState, processorBuilder, channelNumber, channelType, DynamicsType::Keyed, parent);
    IPassband* keyFilter = m_passbandFactory->createPassband(consoleState, PassbandType::KeyFilter, channelNumber,
                                                             channelType, builder->keyedPassbandAddressBuilder(),
                                                             parent);
    // Without a socket factory (a console without routing) the block has no key input.
    std::shared_ptr<IReceiverSocket> keyInput;
    if (m_localSocketFactory)
        keyInput = m_localSocketFactory->createInternalReceiverSocket(
            Kestrune::Core::InternalSocketType::SideChain, Common::OscAddress(processorBuilder->build(), KeyInputWord),
            socketInfo, m_meterFactory->createDisabledMeter(), Kestrune::Core::SocketMode::SideChain,
            Kestrune::Core::DataLoadScope::Recalled);

    // The socket pointer is copied, not moved, because it is still needed below to wire the
    // switch.
    auto* dynamics = new KeyedDynamics(consoleState, builder->engineChannelId(), channelNumber, channelType,
                                       builder->build(), processor, keyFilter, keyInput, parent);
    // The key input is switched by the side-chain switch alone; it starts disabled.
    if (keyInput) {
        // The lambda captures a plain pointer, so the connection does not itself keep the socket
        // alive.
        IReceiverSocket* socket = keyInput.get();
        const auto follow = [dynamics, socket] { socket->setEnabled(dynamics->sideChainEnabled()); };
        BatchedConnection::connect(dynamics, &IKeyedDynamics::sideChainEnabledChanged, socket, follow);
        // The signal reports later changes, so the present state is applied once by hand; with the
        // switch off this calls setEnabled(false).
        follow();
    }
    // Sent after the key input is wired, so a listener that turns the side chain on at once
    // already reaches the socket.
    emit keyedDynamicsCreated(dynamics);
    return dynamics;
}

} // namespace KestruneCore
