/*
 * Declares one band of a graphic equaliser, whose place and frequency are fixed for life while its
 * gain can change. Public methods that alter the gain pass through storeGain, so value and signal
 * stay together.
 */
#pragma once

#include "core/processing/IGraphicEqualiserBand.h"

namespace Kestrune::Core {

class GraphicEqualiserBand : public IGraphicEqualiserBand
{
    Q_OBJECT

public:
    GraphicEqualiserBand(KestruneCore::IConsoleState* consoleState, quint16 equaliserNumber, quint16 bandNumber,
                         float frequency, QObject* parent = nullptr);

    quint16 equaliserNumber() const override;
    quint16 number() const override;
    float frequency() const override;
    float gain() const override;
    void setGain(float gain) override;
    void flatten() override;
    void toggleToDefaultGain() override;
    void setExludedFromGang(bool excluded) override;
    bool copyFrom(IGraphicEqualiserBand* source) override;
    bool stopDataLoad() const override;
    void setStopDataLoad(bool stop) override;

    void setDefaults() override;

private:
    // Used by setGain, toggleToDefaultGain and setDefaults; flatten and copyFrom name their mode
    // themselves.
    KestruneCore::GangingMode resolveGangingMode() const;
    void storeGain(float gain, KestruneCore::GangingMode mode);

    const quint16 m_equaliserNumber;
    const quint16 m_number;
    const float m_frequency;
    float m_gain = 0.0f;
    // 0 means nothing remembered, so a gain of exactly 0 cannot be toggled back to.
    float m_rememberedGain = 0.0f;
    // Affects only how later gain changes are announced; setting it leaves the gain alone and
    // emits nothing.
    bool m_excludedFromGang = false;
    bool m_stopDataLoad = false;
};

} // namespace Kestrune::Core
