#pragma once

#include "ui/strip/IGraphicEqBand.h"

namespace Kestrune::Core {
class IGraphicEqualiserBand;
}

namespace UserInterface {

// The band facade over one core graphic-EQ band (not owned).
class GraphicEqBand : public IGraphicEqBand
{
    Q_OBJECT

public:
    explicit GraphicEqBand(Kestrune::Core::IGraphicEqualiserBand* band, QObject* parent = nullptr);

    float frequency() const override;
    float gain() const override;
    void setGain(float gain) override;

    // The graphic-EQ faders take no touch.
    Q_INVOKABLE void onFaderTouched(bool touched);
    // While set, the band's own gain changes move this band alone, not its gang.
    Q_INVOKABLE void setExcludeFromGang(bool excluded);

private:
    Kestrune::Core::IGraphicEqualiserBand* m_band;
};

} // namespace UserInterface
