/*
 * Declares the concrete input block of a channel, which other code uses through IInput. Identity,
 * address and meter are handed in at construction, and the remaining settings live in the
 * inherited properties, apart from the polarity and the stereo mode kept here. The polarity
 * property reaches its member through the setter and getter pair, so direct writes to the member
 * would bypass both the one-leg rule and the announcement.
 */
#pragma once

#include "core/processing/IInput.h"

namespace KestruneCore {

class Input : public IInput
{
    Q_OBJECT

public:
    Input(quint16 engineChannelId, quint16 channelNumber, ChannelType channelType, IConsoleState* consoleState,
          const Common::OscAddress& address, const std::shared_ptr<IStereoMeter>& meter, QObject* parent = nullptr);

    quint16 engineChannelId() const override;
    quint16 channelNumber() const override;
    ChannelType channelType() const override;
    void setStereoMode(Kestrune::Core::ChannelMode mode) override;
    void setGainTrackingEnabled(bool enabled) override;
    void setTrim(float trim) override;
    void setDelay(float delay) override;
    void setDelayEnabled(bool enabled) override;
    void setBalance(float balance) override;
    void setWidth(float width) override;
    void setPolarity(InputPolarity polarity) override;
    std::shared_ptr<IStereoMeter> meter() const override;
    void copy(const Kestrune::Core::ICopyableInput& source, const Kestrune::Core::InputCopyScope& scope) override;
    // Takes the change of the analogue gain, not its new value; does nothing while gain tracking
    // is off.
    void trackedGainChanged(float gainDelta) override;
    // The result means "announce", not "stored": false only when the polarity is already the one
    // requested.
    bool inputPolarityPropertySetter(const InputPolarity& polarity) override;
    InputPolarity inputPolarityPropertyGetter() const override;

    bool gainTrackingEnabled() const override;
    float trim() const override;
    float delay() const override;
    bool delayEnabled() const override;
    float balance() const override;
    float width() const override;
    InputPolarity polarity() const override;
    Common::OscAddress address() const override;

    void setDefaults() override;

private:
    // Writes through the owner's setter and announces the polarity it now holds when the
    // setter says so (a refused one-leg request re-announces the old value) or when told to.
    void writePolarity(InputPolarity polarity, bool announce, Kestrune::Common::ValueChangeReason reason);

    // Fixed for the life of the block, so a channel that changes its type or number needs a new
    // Input.
    const quint16 m_engineChannelId;
    const quint16 m_channelNumber;
    const ChannelType m_channelType;
    const Common::OscAddress m_address;
    std::shared_ptr<IStereoMeter> m_meter;
    // Starts as mono, so one-leg reversals are refused until setStereoMode says otherwise.
    Kestrune::Core::ChannelMode m_stereoMode = Kestrune::Core::ChannelMode::Mono;
    InputPolarity m_polarity = InputPolarity::NotReversed;
};

} // namespace KestruneCore
