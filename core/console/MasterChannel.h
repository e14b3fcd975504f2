#pragma once

#include "core/console/BusChannel.h"

namespace KestruneCore {

// The strip of the master bus: always in master mode, stereo by default, and the only bus
// strip that takes LCR and LRM.
class MasterChannel : public BusChannel
{
    Q_OBJECT

public:
    MasterChannel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber,
                  IBus* bus, IInput* input, IValvora* valvora, IOutput* output, IInsert* insertA, IInsert* insertB,
                  IEqualiser* equaliser, IMultiBandDynamics* multiBandDynamics, IKeyedDynamics* keyedDynamics,
                  Kestrune::Core::IPanner* panner, IChannelBusSends* busSends, IChannelLoadScope* channelLoadScope,
                  const std::shared_ptr<IGangControllerFactory>& gangControllerFactory, QObject* parent = nullptr);

    // The requested mode is ignored; a forced update re-announces master mode.
    void setBusMode(BusMode mode) override;
    ChannelType type() const override;
    BusMode busMode() const override;
    Kestrune::Core::ChannelMode defaultStereoState() const override;
    QString defaultName() const override;
};

} // namespace KestruneCore
