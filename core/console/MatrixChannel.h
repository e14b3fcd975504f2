#pragma once

#include "core/console/BusChannel.h"

namespace KestruneCore {

// The strip of a matrix output: always in matrix mode and always mono. It sends to no bus.
class MatrixChannel : public BusChannel
{
    Q_OBJECT

public:
    MatrixChannel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber,
                  IBus* bus, IInput* input, IValvora* valvora, IOutput* output, IInsert* insertA, IInsert* insertB,
                  IEqualiser* equaliser, IMultiBandDynamics* multiBandDynamics, IKeyedDynamics* keyedDynamics,
                  Kestrune::Core::IPanner* panner, IChannelBusSends* busSends, IChannelLoadScope* channelLoadScope,
                  const std::shared_ptr<IGangControllerFactory>& gangControllerFactory, QObject* parent = nullptr);

    ChannelType type() const override;
    BusMode busMode() const override;
    // The requested mode is ignored; a forced update re-announces matrix mode.
    void setBusMode(BusMode mode) override;
    Kestrune::Core::ChannelMode defaultStereoState() const override;
    QString defaultName() const override;
    // Any requested width leaves the channel mono; the mono width is announced each time.
    bool audioModeSetter(const Kestrune::Core::ChannelMode& mode) override;
    Kestrune::Core::ChannelMode audioModeGetter() const override;
};

} // namespace KestruneCore
