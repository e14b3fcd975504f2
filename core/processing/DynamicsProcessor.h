#pragma once

#include "common/OscAddress.h"
#include "core/processing/IControllableDynamicsProcessor.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

namespace KestruneCore {

class IConsoleState;

// Keeps four banks of parameter values; the processor type selects the bank that is shown
// and written. During a snapshot recall writes go to bank 0 (staged) and are applied to the
// bank of the type that is current when the recall ends, so a recall may set the owner's
// mode and the processor's values in either order.
class DynamicsProcessor : public IControllableDynamicsProcessor
{
    Q_OBJECT

public:
    static constexpr std::size_t BankCount = 4;

    DynamicsProcessor(IConsoleState* consoleState, quint16 engineChannelId, quint16 channelNumber,
                      ChannelType channelType, DynamicsType dynamicsType, quint16 processorNumber,
                      const Common::OscAddress& address, std::shared_ptr<IMeter> meter, QObject* parent = nullptr);

    // The bank a processor type uses; types outside the enumeration use bank 0.
    static std::size_t bankOf(DynamicsProcessorType type);

    quint16 engineChannelId() const override;
    quint16 channelNumber() const override;
    ChannelType channelType() const override;
    DynamicsType dynamicsType() const override;
    quint16 processorNumber() const override;

    void setEnabled(bool enabled) override;
    void setListen(bool listen) override;
    void setGain(float gain) override;
    void setRange(float range) override;
    void setThreshold(float threshold) override;
    void setKnee(int knee) override;
    void setRatio(float ratio) override;
    void setAttack(float attack) override;
    void setRelease(float release) override;
    void setHold(float hold) override;

    std::weak_ptr<IMeter> meter() const override;
    Kestrune::Core::DataLoadScope loadScope() const override;
    void setDefaults() override;
    void copy(const Kestrune::Core::ICopyableDynamicsProcessor& source) override;

    DynamicsProcessorType type() const override;
    void setProcessorType(DynamicsProcessorType type) override;

    bool enabledPropertySetter(const bool& enabled) override;
    bool enabledPropertyGetter() const override;
    bool gainPropertySetter(const float& gain) override;
    float gainPropertyGetter() const override;
    bool rangePropertySetter(const float& range) override;
    float rangePropertyGetter() const override;
    bool thresholdPropertySetter(const float& threshold) override;
    float thresholdPropertyGetter() const override;
    bool kneePropertySetter(const int& knee) override;
    int kneePropertyGetter() const override;
    bool ratioPropertySetter(const float& ratio) override;
    float ratioPropertyGetter() const override;
    bool attackPropertySetter(const float& attack) override;
    float attackPropertyGetter() const override;
    bool releasePropertySetter(const float& release) override;
    float releasePropertyGetter() const override;
    bool holdPropertySetter(const float& hold) override;
    float holdPropertyGetter() const override;

    bool listen() const override;
    bool enabled() const override;
    float gain() const override;
    float range() const override;
    float threshold() const override;
    int knee() const override;
    float ratio() const override;
    float attack() const override;
    float release() const override;
    float hold() const override;

    Common::OscAddress address() const override;

private slots:
    void prepareForSnapshotLoad();
    void finalizeSnapshotLoad();

private:
    struct Bank
    {
        float gain;
        float range;
        float threshold;
        int knee;
        float ratio;
        float attack;
        float release;
        float hold;
    };

    bool forceUpdate() const;
    std::size_t currentBank() const;
    Bank defaultBank(std::size_t bank) const;
    // Copies the shown bank into bank 0 once per recall.
    void stage();
    template <typename T>
    bool writeParameter(T Bank::*member, const T& value);
    template <typename T>
    T readParameter(T Bank::*member) const;
    // Tells every observer the values of the bank now shown.
    void announceParameters();
    template <typename Property, typename T>
    void applyStaged(Property& property, T Bank::*member);
    template <typename Property, typename T>
    void copyParameter(Property& property, const T& value);

    IConsoleState* m_consoleState;
    const quint16 m_engineChannelId;
    const quint16 m_channelNumber;
    const ChannelType m_channelType;
    const DynamicsType m_dynamicsType;
    const quint16 m_processorNumber;
    // Written by the owner in the GUI thread, read by recall writes in the worker.
    std::atomic<DynamicsProcessorType> m_type{DynamicsProcessorType::NoProcessor};
    bool m_enabled = false;
    bool m_listen = false;
    std::array<Bank, BankCount> m_banks{};
    const Common::OscAddress m_address;
    std::shared_ptr<IMeter> m_meter;
    std::mutex m_stagingMutex;
    std::atomic<bool> m_staged{false};
    const Kestrune::Core::DataLoadScope m_loadScope;
};

} // namespace KestruneCore
