/*
 * Declares the output stage that implements IOutput for one channel. Its address, numbers, channel
 * type and lower trim limit are const, so an output can't be moved to another channel and a new
 * one has to be built instead.
 */
#pragma once

#include "core/processing/IOutput.h"

namespace KestruneCore {

class Output : public IOutput
{
    Q_OBJECT

public:
    // Upper limit for every channel type; only the lower limit depends on the type.
    static constexpr float MaximumTrim = 20.0f;
    static constexpr float MinimumTrim = -20.0f;
    // The solo outputs feed the monitors and may be pulled all the way down.
    static constexpr float SoloMinimumTrim = -150.0f;

    Output(IConsoleState* consoleState, const Common::OscAddress& address, quint16 engineChannelId,
           quint16 channelNumber, ChannelType channelType, std::unique_ptr<Kestrune::Core::IAudioSource>&& source,
           const std::shared_ptr<IStereoMeter>& meter, QObject* parent = nullptr);
    ~Output() override;

    quint16 engineChannelId() const override;
    quint16 channelNumber() const override;
    ChannelType channelType() const override;
    void setStereoMode(Kestrune::Core::ChannelMode mode) override;
    float trim() const override;
    void setTrim(float trim) override;
    Kestrune::Core::IAudioSource* audioSource() const override;
    std::weak_ptr<IStereoMeter> meter() const override;
    float clampTrimToValidRange(float trim) const override;
    Common::OscAddress address() const override;

    void setDefaults() override;

private:
    const Common::OscAddress m_address;
    const quint16 m_engineChannelId;
    const quint16 m_channelNumber;
    const ChannelType m_channelType;
    // Sole owner of the source, which is destroyed with the output.
    std::unique_ptr<Kestrune::Core::IAudioSource> m_audioSource;
    // Shared ownership, so the meter lives at least as long as the output.
    std::shared_ptr<IStereoMeter> m_meter;
    // Chosen once from the channel type: -150 for solo, -20 otherwise.
    const float m_minimumTrim;
};

} // namespace KestruneCore
