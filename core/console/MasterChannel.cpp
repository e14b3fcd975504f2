/*
 * Specialises the bus strip by answering with constants for its type, bus mode, default width and
 * default name. It keeps no state of its own, so a mode request cannot change what busMode()
 * returns. The collaborators go straight on to the BusChannel constructor.
 */
#include "core/console/MasterChannel.h"

namespace KestruneCore {

MasterChannel::MasterChannel(IConsoleState* consoleState, unsigned short engineChannelId,
                             unsigned short channelNumber, IBus* bus, IInput* input, IValvora* valvora,
                             IOutput* output, IInsert* insertA, IInsert* insertB, IEqualiser* equaliser,
                             IMultiBandDynamics* multiBandDynamics, IKeyedDynamics* keyedDynamics,
                             Kestrune::Core::IPanner* panner, IChannelBusSends* busSends,
                             IChannelLoadScope* channelLoadScope,
                             const std::shared_ptr<IGangControllerFactory>& gangControllerFactory, QObject* parent)
    : BusChannel(consoleState, engineChannelId, channelNumber, bus, input, valvora, output, insertA, insertB,
                 equaliser, multiBandDynamics, keyedDynamics, panner, busSends, channelLoadScope,
                 gangControllerFactory, 0, parent)
{
}

void MasterChannel::setBusMode(BusMode)
{
    // Without a forced update nothing is emitted, since the mode cannot have changed.
    if (forceUpdate())
        emit busModeChanged(BusMode::Master);
}

ChannelType MasterChannel::type() const
{
    return ChannelType::Master;
}

BusMode MasterChannel::busMode() const
{
    return BusMode::Master;
}

Kestrune::Core::ChannelMode MasterChannel::defaultStereoState() const
{
    // This is only the default; the class does not override the width accessors, so BusChannel
    // handles them.
    return Kestrune::Core::ChannelMode::Stereo;
}

QString MasterChannel::defaultName() const
{
    return QStringLiteral("Master");
}

} // namespace KestruneCore
