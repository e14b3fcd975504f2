#include "plugins/GraphicEQController.h"

#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "core/processing/IGraphicEqualiserModel.h"

#include <vector>

namespace Kestrune::Core {

GraphicEQController::GraphicEQController(KestruneCore::IGraphicEqualiserModel* graphicEqualisers)
    : m_graphicEqualisers(graphicEqualisers)
{
    // Without a model no request has anything to reach.
    if (!m_graphicEqualisers)
        return;
    connect(this, &GraphicEQController::setGraphicEQEnabledRequest, m_graphicEqualisers,
            [this](quint16 number, bool enabled) {
                if (KestruneCore::IGraphicEqualiser* equaliser = findGraphicEqualiser(number))
                    equaliser->setEnabled(enabled);
            });
    connect(this, &GraphicEQController::setGraphicEQFlattenRequest, m_graphicEqualisers, [this](quint16 number) {
        if (KestruneCore::IGraphicEqualiser* equaliser = findGraphicEqualiser(number))
            equaliser->flatten();
    });
    connect(this, &GraphicEQController::setGraphicEQBandGainRequest, m_graphicEqualisers,
            [this](quint16 number, quint8 band, float gain) {
                if (Kestrune::Core::IGraphicEqualiserBand* found = findBand(number, band))
                    found->setGain(gain);
            });
}

KestruneCore::IGraphicEqualiser* GraphicEQController::findGraphicEqualiser(quint16 equaliserNumber) const
{
    if (!m_graphicEqualisers)
        return nullptr;
    for (int index = 0; index < m_graphicEqualisers->graphicEqCount(); ++index) {
        KestruneCore::IGraphicEqualiser* equaliser = m_graphicEqualisers->graphicEq(index);
        if (equaliser && equaliser->equaliserNumber() == equaliserNumber)
            return equaliser;
    }
    return nullptr;
}

Kestrune::Core::IGraphicEqualiserBand* GraphicEQController::findBand(quint16 equaliserNumber, quint8 band) const
{
    KestruneCore::IGraphicEqualiser* equaliser = findGraphicEqualiser(equaliserNumber);
    if (!equaliser)
        return nullptr;
    const std::vector<Kestrune::Core::IGraphicEqualiserBand*> bands = equaliser->bands();
    return band < bands.size() ? bands[band] : nullptr;
}

GraphicEQController::BandGains GraphicEQController::gainsOf(quint16 equaliserNumber) const
{
    BandGains gains{};
    KestruneCore::IGraphicEqualiser* equaliser = findGraphicEqualiser(equaliserNumber);
    if (!equaliser)
        return gains;
    const std::vector<Kestrune::Core::IGraphicEqualiserBand*> bands = equaliser->bands();
    for (std::size_t band = 0; band < gains.size() && band < bands.size(); ++band) {
        if (bands[band])
            gains[band] = bands[band]->gain();
    }
    return gains;
}

bool GraphicEQController::isEnabled(quint16 equaliserNumber) const
{
    KestruneCore::IGraphicEqualiser* equaliser = findGraphicEqualiser(equaliserNumber);
    return equaliser && equaliser->enabled();
}

void GraphicEQController::setBandGain(quint16 equaliserNumber, quint8 band, float gain)
{
    emit setGraphicEQBandGainRequest(equaliserNumber, band, gain);
}

float GraphicEQController::getBandGain(quint16 equaliserNumber, quint8 band)
{
    Kestrune::Core::IGraphicEqualiserBand* found = findBand(equaliserNumber, band);
    return found ? found->gain() : 0.0f;
}

void GraphicEQController::setEnabled(quint16 equaliserNumber, bool enabled)
{
    emit setGraphicEQEnabledRequest(equaliserNumber, enabled);
}

void GraphicEQController::flatten(quint16 equaliserNumber)
{
    emit setGraphicEQFlattenRequest(equaliserNumber);
}

} // namespace Kestrune::Core
