#pragma once

#include "core/console/GangableChannel.h"
#include "core/console/IBusChannel.h"

#include <memory>

namespace KestruneCore {

class IBus;

// The strip of an aux/group bus: the bus mode, the link to its bus, and default names and
// widths that follow from its number and mode.
class BusChannel : public GangableChannel<IBusChannel>
{
    Q_OBJECT

public:
    // Buses numbered from this on default to group mode.
    static constexpr unsigned short FirstGroupBusNumber = 11;
    // Aux buses numbered above this default to stereo.
    static constexpr unsigned short LastMonoAuxNumber = 5;
    // Group buses numbered above this default to stereo.
    static constexpr unsigned short LastMonoGroupNumber = 17;

    BusChannel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber, IBus* bus,
               IInput* input, IValvora* valvora, IOutput* output, IInsert* insertA, IInsert* insertB,
               IEqualiser* equaliser, IMultiBandDynamics* multiBandDynamics, IKeyedDynamics* keyedDynamics,
               Kestrune::Core::IPanner* panner, IChannelBusSends* busSends, IChannelLoadScope* channelLoadScope,
               const std::shared_ptr<IGangControllerFactory>& gangControllerFactory, unsigned short busChannelCount,
               QObject* parent = nullptr);

    quint16 busId() const override;
    IBusMembers* busMembers() override;
    void resetBusMembers() override;
    void setAllBusMembersPositions(ChannelBusSendPosition position) override;
    void setBusMode(BusMode mode) override;

    ChannelType type() const override;
    ChannelType channelType() const override;
    BusMode busMode() const override;
    Kestrune::Core::ChannelCopyScope scope() const override;

    void setDefaults() override;
    void copy(const Kestrune::Core::ICopyableChannel& source, const Kestrune::Core::ChannelCopyScope& scope,
              Kestrune::Core::ICopyLimitReporter* reporter) override;
    Kestrune::Core::ChannelMode defaultStereoState() const override;
    QString defaultName() const override;

    unsigned short busChannelCount() const;

protected:
    IBus* bus() const;

private:
    IBus* m_bus;
    unsigned short m_busChannelCount;
};

} // namespace KestruneCore
