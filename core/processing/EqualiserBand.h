#pragma once

#include "core/processing/IEqualiserBand.h"

#include <vector>

namespace KestruneCore {

class EqualiserBand : public IEqualiserBand
{
    Q_OBJECT

public:
    EqualiserBand(IConsoleState* consoleState, const Common::OscAddress& address, quint16 engineChannelId,
                  quint16 channelNumber, ChannelType channelType, quint8 bandNumber,
                  const std::shared_ptr<IMeter>& gainReductionMeter, std::vector<EqualiserBandType> allowedTypes,
                  QObject* parent = nullptr);

    // The defaults of a band by its number: "A" to "D" and 100, 300, 1600, 6300 Hz for the
    // four bands of the console, "E" and 10000 Hz beyond.
    static QString defaultName(quint8 bandNumber);
    static int defaultFrequency(quint8 bandNumber);
    int defaultFrequency() const;

    quint16 engineChannelId() const override;
    quint16 channelNumber() const override;
    ChannelType channelType() const override;
    quint8 bandNumber() const override;
    void setName(const QString& name) override;
    void setGain(float gain) override;
    void setFrequency(int frequency) override;
    void setQValue(float qValue) override;
    void setBandType(EqualiserBandType type) override;
    std::shared_ptr<IMeter> gainReductionMeter() const override;
    void flatten() override;
    void copy(const Kestrune::Core::ICopyableEqualiserBand& source) override;
    EqualiserBandType bandTypePropertyGetter() const override;
    bool bandTypePropertySetter(const EqualiserBandType& type) override;

    QString name() const override;
    float gain() const override;
    int frequency() const override;
    float getQValue() const override;
    EqualiserBandType bandType() const override;
    bool dynamicsEnabled() const override;
    Kestrune::Core::EqualiserBandDynamicsMode dynamicsMode() const override;
    float dynamicsThreshold() const override;
    float dynamicsRatio() const override;
    float dynamicsAttack() const override;
    float dynamicsRelease() const override;
    Common::OscAddress address() const override;

    void setDefaults() override;

private:
    // Stores the name and announces it unless it is unchanged and updates are not forced.
    void storeName(const QString& name);
    // Clamps the Q again under the range of the type now held.
    void reclampQValue();

    const Common::OscAddress m_address;
    const quint16 m_engineChannelId;
    const quint16 m_channelNumber;
    const ChannelType m_channelType;
    const quint8 m_bandNumber;
    QString m_name;
    EqualiserBandType m_bandType = EqualiserBandType::Bell;
    std::shared_ptr<IMeter> m_gainReductionMeter;
    const std::vector<EqualiserBandType> m_allowedTypes;
};

} // namespace KestruneCore
