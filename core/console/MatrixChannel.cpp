/*
 * Specialises the bus strip for a matrix output by fixing its type, bus mode and width. Both width
 * accessors are overridden, so what is asked for does not affect what is reported. Everything else
 * is left to BusChannel, which receives the collaborators unchanged.
 */
#include "core/console/MatrixChannel.h"

namespace KestruneCore {

using Kestrune::Core::ChannelMode;

MatrixChannel::MatrixChannel(IConsoleState* consoleState, unsigned short engineChannelId,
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

ChannelType MatrixChannel::type() const
{
    return ChannelType::Matrix;
}

BusMode MatrixChannel::busMode() const
{
    return BusMode::Matrix;
}

void MatrixChannel::setBusMode(BusMode)
{
    if (forceUpdate())
        emit busModeChanged(BusMode::Matrix);
}

ChannelMode MatrixChannel::defaultStereoState() const
{
    return ChannelMode::Mono;
}

QString MatrixChannel::defaultName() const
{
    // Channel number 3 gives "Matrix 3".
    return QStringLiteral("Matrix %1").arg(channelNumber());
}

bool MatrixChannel::audioModeSetter(const ChannelMode&)
{
    // The base class still runs its setter, but with mono in place of the requested mode; its
    // result is dropped.
    BusChannel::audioModeSetter(ChannelMode::Mono);
    // Sent although the width stays the same, so a listener that already shows the requested width
    // learns that it is still mono.
    emit stereoModeChanged(ChannelMode::Mono);
    return false;
}

ChannelMode MatrixChannel::audioModeGetter() const
{
    return ChannelMode::Mono;
}

} // namespace KestruneCore
