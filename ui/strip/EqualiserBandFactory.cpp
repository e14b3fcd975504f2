#include "ui/strip/EqualiserBandFactory.h"

#include "core/console/IMeter.h"
#include "core/processing/IEqualiserBand.h"
#include "ui/strip/EqualiserBand.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Meter.h"

namespace UserInterface {

EqualiserBandFactory::EqualiserBandFactory(IMeterFactory* meterFactory, QObject* parent)
    : QObject(parent)
    , m_meterFactory(meterFactory)
{
}

EqualiserBand* EqualiserBandFactory::createEqualiserBandFor(KestruneCore::IEqualiserBand* band, QObject* parent)
{
    Meter* meter = m_meterFactory->createMeter(std::weak_ptr<KestruneCore::IMeter>(band->gainReductionMeter()), parent);
    auto* facade = new EqualiserBand(band, meter, parent);

    using Core = KestruneCore::IEqualiserBand;
    connect(band, &Core::nameChanged, facade, &EqualiserBand::nameChanged);
    connect(band, &Core::frequencyCanged, facade, &EqualiserBand::frequencyCanged);
    connect(band, &Core::gainChanged, facade, &EqualiserBand::gainChanged);
    connect(band, &Core::QValueCanged, facade, &EqualiserBand::QValueCanged);
    // Every shape change also announces a new shape name, after the shape itself, so that
    // every listener sees the two in this order.
    connect(band, &Core::bandTypeChanged, facade, &EqualiserBand::shapeChanged);
    connect(band, &Core::bandTypeChanged, facade, &EqualiserBand::shapeNameChanged);
    connect(band, &Core::dynamicsEnabledChanged, facade, &EqualiserBand::dynamicsEnabledChanged);
    connect(band, &Core::dynamicsModeChanged, facade, &EqualiserBand::dynamicsModeChanged);
    connect(band, &Core::dynamicsThresholdChanged, facade, &EqualiserBand::dynamicsThresholdChanged);
    connect(band, &Core::dynamicsRatioChanged, facade, &EqualiserBand::dynamicsRatioChanged);
    connect(band, &Core::dynamicsAttackChanged, facade, &EqualiserBand::dynamicsAttackChanged);
    connect(band, &Core::dynamicsReleaseChanged, facade, &EqualiserBand::dynamicsReleaseChanged);
    return facade;
}

} // namespace UserInterface
