#pragma once

#include "core/processing/IPassband.h"

#include <QMutex>

#include <array>
#include <atomic>

class QThread;

namespace KestruneCore {

// Keeps four banks of corner pairs and shows the bank of the owner's current mode. While a
// snapshot is recalled, the recalled corners of a dynamics pass-band are staged in bank 0
// and moved to the bank of the mode that is current when the recall ends, so that a recalled
// mode change and recalled corners may arrive in either order.
class Passband : public IPassband
{
    Q_OBJECT

public:
    static constexpr float DefaultHighPassFrequency = 20.0f;
    static constexpr float DefaultLowPassFrequency = 20000.0f;
    static constexpr quint8 BankCount = 4;

    Passband(IConsoleState* consoleState, PassbandType type, quint16 channelNumber, ChannelType channelType,
             const Common::OscAddress& address, float minimumFrequency, float maximumFrequency,
             QObject* parent = nullptr);

    PassbandType type() const override;
    quint16 channelNumber() const override;
    ChannelType channelType() const override;
    PassbandMode passbandMode() const override;
    void setPassbandMode(PassbandMode mode) override;
    float minimumCenterFrequency() const override;
    float maximumCenterFrequency() const override;
    void setHighPassFilterEnabledStateTo(bool enabled) override;
    void setLowPassFilterEnabledStateTo(bool enabled) override;
    void setHighPassFilterFrequency(float frequency) override;
    void setLowPassFilterFrequency(float frequency) override;
    float centerFrequency() const override;
    void setCenterFrequency(float frequency) override;
    float bandwidthInOctaves() const override;
    void setBandwidthInOctaves(float octaves) override;
    void copy(const Kestrune::Core::ICopyablePassband& source, const Kestrune::Core::PassbandCopyScope& scope) override;
    bool highPassFilterFrequencyPropertySetter(const float& frequency) override;
    float highPassFilterFrequencyPropertyGetter() const override;
    bool lowPassFilterFrequencyPropertySetter(const float& frequency) override;
    float lowPassFilterFrequencyPropertyGetter() const override;

    bool highPassFilterEnabled() const override;
    bool lowPassFilterEnabled() const override;
    float highPassFilterFrequency() const override;
    float lowPassFilterFrequency() const override;
    Common::OscAddress address() const override;

    void setDefaults() override;

    static quint8 getIndexForMode(PassbandMode mode);
    quint8 getCurrentDataIndex() const;
    // The bank a corner write lands in: bank 0 while a recall stages the corners.
    quint8 getCurrentDataIndexToWrite();

private slots:
    void prepareForSnapshotLoad();
    void finalizeSnapshotLoad();

private:
    // Copies the shown pair into bank 0 once per recall.
    void latchCurrentBank();
    Kestrune::Common::ValueChangeReason pushReason() const;
    void setCenterFrequencyHavingBandwidth(float center, float ratio);

    const PassbandType m_type;
    const quint16 m_channelNumber;
    const ChannelType m_channelType;
    PassbandMode m_mode = PassbandMode::Unset;
    const Common::OscAddress m_address;
    const float m_minimumFrequency;
    const float m_maximumFrequency;
    QMutex m_stagingLock;
    // Tested outside the lock by the recall's writes, so kept atomic.
    std::atomic<bool> m_latched{false};
    // The thread applying the staged corners, whose writes go to the shown bank meanwhile.
    std::atomic<QThread*> m_applyingStaged{nullptr};
    std::array<float, BankCount> m_highPassFrequencies;
    std::array<float, BankCount> m_lowPassFrequencies;
};

} // namespace KestruneCore
