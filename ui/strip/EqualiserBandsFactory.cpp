/*
 * Builds the band model of an equaliser: first a band object for each core band, in the core's
 * order, then the model over them, then the links from band to model.
 */
#include "ui/strip/EqualiserBandsFactory.h"

#include "core/processing/IEqualiser.h"
#include "ui/strip/EqualiserBand.h"
#include "ui/strip/EqualiserBands.h"
#include "ui/strip/IEqualiserBandFactory.h"

namespace UserInterface {

EqualiserBandsFactory::EqualiserBandsFactory(IEqualiserBandFactory* bandFactory, QObject* parent)
    : QObject(parent)
    , m_bandFactory(bandFactory)
{
}

EqualiserBands* EqualiserBandsFactory::createEqualiserBandsFor(KestruneCore::IEqualiser* equaliser, QObject* parent)
{
    // Filled completely before the model is built, since the model copies the list once and cannot
    // grow.
    QList<EqualiserBand*> bands;
    for (KestruneCore::IEqualiserBand* band : equaliser->equaliserBands())
        bands.append(m_bandFactory->createEqualiserBandFor(band, parent));

    auto* model = new EqualiserBands(bands, parent);
    for (EqualiserBand* band : bands) {
        // Several band signals feed one model signal, so a listener need not connect to each band.
        connect(band, &EqualiserBand::nameChanged, model, &EqualiserBands::equaliserBandsChanged);
        connect(band, &EqualiserBand::gainChanged, model, &EqualiserBands::equaliserBandsChanged);
        connect(band, &EqualiserBand::frequencyCanged, model, &EqualiserBands::equaliserBandsChanged);
        connect(band, &EqualiserBand::QValueCanged, model, &EqualiserBands::equaliserBandsChanged);
    }
    return model;
}

} // namespace UserInterface
