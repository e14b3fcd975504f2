#pragma once

#include "core/processing/IValvora.h"

namespace KestruneCore {

// The tube block has no engine address of its own: it carries its channel's identity so
// that the engine connector can address it, and a meter at the channel's tube address.
class Valvora : public IValvora
{
    Q_OBJECT

public:
    Valvora(IConsoleState* consoleState, quint16 engineChannelId, quint16 channelNumber, ChannelType channelType,
            const std::shared_ptr<IStereoMeter>& meter, QObject* parent = nullptr);
    // Returns the block's tube resource, if it holds one.
    ~Valvora() override;

    quint16 engineChannelId() const override;
    quint16 channelNumber() const override;
    ChannelType channelType() const override;
    void setEnabled(bool enabled) override;
    void setBias(int bias) override;
    void setDrive(float drive) override;
    std::shared_ptr<IStereoMeter> meter() const override;
    void copy(const Kestrune::Core::ICopyableValvora& source, const Kestrune::Core::ValvoraCopyScope& scope,
              Kestrune::Core::ICopyLimitReporter* reporter) override;
    bool enabled() const override;
    int bias() const override;
    float drive() const override;

    // Off (which returns the tube resource), then bias and drive; only changes are announced.
    void setDefaults() override;

private:
    const quint16 m_engineChannelId;
    const quint16 m_channelNumber;
    const ChannelType m_channelType;
    std::shared_ptr<IStereoMeter> m_meter;
};

} // namespace KestruneCore
