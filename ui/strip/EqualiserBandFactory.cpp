/*
 * Builds the scene's object for a core band and wires it up. The meter comes first, as the band
 * object takes it in its constructor, then the band object, and last the core's signals are joined
 * to their counterparts on it. Without these connections the getters would still return current
 * values, but no binding would be told to read them again.
 */
#include "ui/strip/EqualiserBandFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/IMeter.h"
#include "core/processing/IEqualiserBand.h"
#include "ui/strip/EqualiserBand.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Meter.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

EqualiserBandFactory::EqualiserBandFactory(IMeterFactory* meterFactory, QObject* parent)
    : QObject(parent)
    , m_meterFactory(meterFactory)
{
}

EqualiserBand* EqualiserBandFactory::createEqualiserBandFor(KestruneCore::IEqualiserBand* band, QObject* parent)
{
    // The core meter is handed over as a weak pointer, so this argument does not keep it alive.
    // Meter and band object are given the same parent.
    Meter* meter = m_meterFactory->createMeter(std::weak_ptr<KestruneCore::IMeter>(band->gainReductionMeter()), parent);
    auto* facade = new EqualiserBand(band, meter, parent);

    using Core = KestruneCore::IEqualiserBand;
    BatchedConnection::connect(band, &Core::nameChanged, facade, &EqualiserBand::nameChanged);
    BatchedConnection::connect(band, &Core::frequencyCanged, facade, &EqualiserBand::frequencyCanged);
    BatchedConnection::connect(band, &Core::gainChanged, facade, &EqualiserBand::gainChanged);
    BatchedConnection::connect(band, &Core::QValueCanged, facade, &EqualiserBand::QValueCanged);
    // Every shape change also announces a new shape name, after the shape itself, so that
    // every listener sees the two in this order.
    BatchedConnection::connect(band, &Core::bandTypeChanged, facade, &EqualiserBand::shapeChanged);
    BatchedConnection::connect(band, &Core::bandTypeChanged, facade, &EqualiserBand::shapeNameChanged);
    // EqualiserBands listens to this signal too and refreshes its own summary of the bands from
    // it.
    BatchedConnection::connect(band, &Core::dynamicsEnabledChanged, facade, &EqualiserBand::dynamicsEnabledChanged);
    BatchedConnection::connect(band, &Core::dynamicsModeChanged, facade, &EqualiserBand::dynamicsModeChanged);
    BatchedConnection::connect(band, &Core::dynamicsThresholdChanged, facade, &EqualiserBand::dynamicsThresholdChanged);
    BatchedConnection::connect(band, &Core::dynamicsRatioChanged, facade, &EqualiserBand::dynamicsRatioChanged);
    BatchedConnection::connect(band, &Core::dynamicsAttackChanged, facade, &EqualiserBand::dynamicsAttackChanged);
    BatchedConnection::connect(band, &Core::dynamicsReleaseChanged, facade, &EqualiserBand::dynamicsReleaseChanged);
    return facade;
}

} // namespace UserInterface
