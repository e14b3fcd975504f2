#pragma once

#include "common/OscAddress.h"
#include "core/processing/IMultiBandDynamics.h"

#include <array>

namespace KestruneCore {

class IControllableDynamicsProcessor;

// The mode decides the roles of the three processors and the bank of the crossover.
// While the block is in multiband mode it holds one multiband resource of the console
// limits; leaving the mode, or the block going away, gives it back.
class MultiBandDynamics : public IMultiBandDynamics
{
    Q_OBJECT

public:
    MultiBandDynamics(IConsoleState* consoleState, quint16 engineChannelId, quint16 channelNumber,
                      ChannelType channelType, const Common::OscAddress& address,
                      IControllableDynamicsProcessor* firstProcessor, IControllableDynamicsProcessor* secondProcessor,
                      IControllableDynamicsProcessor* thirdProcessor, IPassband* crossover,
                      std::shared_ptr<IStereoMeter> inputMeter, QObject* parent = nullptr);
    ~MultiBandDynamics() override;

    quint16 engineChannelId() const override;
    quint16 channelNumber() const override;
    ChannelType channelType() const override;
    void setEnabled(bool enabled) override;
    void setMode(MultiBandDynamicsMode mode) override;
    IDynamicsProcessor* firstProcessor() const override;
    IDynamicsProcessor* secondProcessor() const override;
    IDynamicsProcessor* thirdProcessor() const override;
    IPassband* passband() const override;
    std::weak_ptr<IStereoMeter> inputMeter() const override;
    void copy(const Kestrune::Core::ICopyableMultiBandDynamics& source,
              const Kestrune::Core::MultibandDynamicsCopyScope& scope,
              Kestrune::Core::ICopyLimitReporter* reporter) override;
    MultiBandDynamicsMode limitMode(const MultiBandDynamicsMode& mode) override;

    bool enabled() const override;
    MultiBandDynamicsMode mode() const override;
    const Kestrune::Core::ICopyablePassband* copyablePassband() const override;
    const Kestrune::Core::ICopyableDynamicsProcessor* processor(quint8 index) const override;

    Common::OscAddress address() const override;

    void enableSafe(bool enabled) override;
    void setDefaults() override;

private:
    void applyMode(MultiBandDynamicsMode mode);
    void stopListening();

    const quint16 m_engineChannelId;
    const quint16 m_channelNumber;
    const ChannelType m_channelType;
    const Common::OscAddress m_address;
    // First, second and third.
    const std::array<IControllableDynamicsProcessor*, 3> m_processors;
    IPassband* m_crossover;
    std::shared_ptr<IStereoMeter> m_inputMeter;
};

} // namespace KestruneCore
