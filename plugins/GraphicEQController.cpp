/*
 * Reads and changes graphic equalisers that callers name by number. Reads look the equaliser up in
 * the caller's thread and return its present values; changes emit a signal whose handler does the
 * same lookup in the model's thread. A change made from another thread is therefore queued, and a
 * read right after it can still give the old value. A number or band that matches nothing is
 * ignored by a change and reads as disabled or zero gain.
 */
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
    // The handlers capture the model and use static lookups, so a queued request needs nothing
    // from the controller. The lookup takes place when the request runs, so an equaliser no longer
    // in the model by then is skipped.
    KestruneCore::IGraphicEqualiserModel* model = m_graphicEqualisers;
    connect(this, &GraphicEQController::setGraphicEQEnabledRequest, model,
            [model](quint16 number, bool enabled) {
                if (KestruneCore::IGraphicEqualiser* equaliser = findGraphicEqualiser(model, number))
                    equaliser->setEnabled(enabled);
            });
    connect(this, &GraphicEQController::setGraphicEQFlattenRequest, model, [model](quint16 number) {
        if (KestruneCore::IGraphicEqualiser* equaliser = findGraphicEqualiser(model, number))
            equaliser->flatten();
    });
    connect(this, &GraphicEQController::setGraphicEQBandGainRequest, model,
            [model](quint16 number, quint8 band, float gain) {
                if (Kestrune::Core::IGraphicEqualiserBand* found = findBand(model, number, band))
                    found->setGain(gain);
            });
}

KestruneCore::IGraphicEqualiser* GraphicEQController::findGraphicEqualiser(KestruneCore::IGraphicEqualiserModel* model,
                                                                        quint16 equaliserNumber)
{
    if (!model)
        return nullptr;
    for (int index = 0; index < model->graphicEqCount(); ++index) {
        KestruneCore::IGraphicEqualiser* equaliser = model->graphicEq(index);
        // Compares the equaliser's own number, not its index: with numbers 5 and 7 in the model, 7
        // finds index 1 and 1 finds nothing. If two share a number, the first wins.
        if (equaliser && equaliser->equaliserNumber() == equaliserNumber)
            return equaliser;
    }
    return nullptr;
}

Kestrune::Core::IGraphicEqualiserBand* GraphicEQController::findBand(KestruneCore::IGraphicEqualiserModel* model,
                                                                     quint16 equaliserNumber, quint8 band)
{
    KestruneCore::IGraphicEqualiser* equaliser = findGraphicEqualiser(model, equaliserNumber);
    if (!equaliser)
        return nullptr;
    const std::vector<Kestrune::Core::IGraphicEqualiserBand*> bands = equaliser->bands();
    // The band is a zero-based index: with 4 bands, 3 is the last and 4 gives nullptr.
    return band < bands.size() ? bands[band] : nullptr;
}

GraphicEQController::BandGains GraphicEQController::gainsOf(quint16 equaliserNumber) const
{
    BandGains gains{};
    KestruneCore::IGraphicEqualiser* equaliser = findGraphicEqualiser(m_graphicEqualisers, equaliserNumber);
    if (!equaliser)
        return gains;
    const std::vector<Kestrune::Core::IGraphicEqualiserBand*> bands = equaliser->bands();
    // Stops at the shorter of the two, so entries for bands the equaliser lacks, and for null
    // ones, keep their initial zero.
    for (std::size_t band = 0; band < gains.size() && band < bands.size(); ++band) {
        if (bands[band])
            gains[band] = bands[band]->gain();
    }
    return gains;
}

bool GraphicEQController::isEnabled(quint16 equaliserNumber) const
{
    KestruneCore::IGraphicEqualiser* equaliser = findGraphicEqualiser(m_graphicEqualisers, equaliserNumber);
    return equaliser && equaliser->enabled();
}

void GraphicEQController::setBandGain(quint16 equaliserNumber, quint8 band, float gain)
{
    emit setGraphicEQBandGainRequest(equaliserNumber, band, gain);
}

float GraphicEQController::getBandGain(quint16 equaliserNumber, quint8 band)
{
    Kestrune::Core::IGraphicEqualiserBand* found = findBand(m_graphicEqualisers, equaliserNumber, band);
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
