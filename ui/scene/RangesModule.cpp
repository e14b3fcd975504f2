/*
 * Registers the range classes with the QML type system under one import URI and version 1.0. One
 * method hands over provider functions for singletons, the other registers types that QML may name
 * but not instantiate. EqRange and CompressorRange go through both, which makes the order of the
 * two calls matter. Both have to run before QML that imports the module is loaded.
 */
#include "ui/scene/RangesModule.h"

#include "ui/scene/CompressorRange.h"
#include "ui/scene/DelayRange.h"
#include "ui/scene/EffectRange.h"
#include "ui/scene/EqRange.h"
#include "ui/scene/FaderRange.h"
#include "ui/scene/GainRange.h"
#include "ui/scene/GateRange.h"
#include "ui/scene/GraphicEQRange.h"
#include "ui/scene/LedRange.h"
#include "ui/scene/MeterRange.h"
#include "ui/scene/MeterTimings.h"
#include "ui/scene/TubeRange.h"

#include <QtQml>

namespace Kestrune::UI {

// The providers are passed as function pointers for the QML engine to call when it needs the
// instance, so nothing is created here. The quoted name is the one QML uses; renaming the C++
// class does not change it.
void RangesModule::registerTypes()
{
    qmlRegisterSingletonType<GateRange>(Uri, 1, 0, "GateRange",
                                        &GateRange::gate_range_singleton_provider);
    qmlRegisterSingletonType<DelayRange>(Uri, 1, 0, "DelayRange",
                                         &DelayRange::delay_range_singleton_provider);
    qmlRegisterSingletonType<CompressorRange>(Uri, 1, 0, "CompressorRange",
                                              &CompressorRange::dynamics_range_singleton_provider);
    qmlRegisterSingletonType<MeterTimings>(Uri, 1, 0, "MeterTimings",
                                           &MeterTimings::meter_timings_singleton_provider);
    qmlRegisterSingletonType<EqRange>(Uri, 1, 0, "EqRange", &EqRange::eq_range_singleton_provider);
}

// QML can still read the enumerations of an uncreatable type through its name. The last argument
// is the error reported when QML tries to instantiate it.
void RangesModule::registerUncreatables()
{
    qmlRegisterUncreatableType<MeterRange>(Uri, 1, 0, "MeterRange",
                                           QStringLiteral("Cannot create MeterRange object from QML"));
    qmlRegisterUncreatableType<FaderRange>(Uri, 1, 0, "FaderRange",
                                           QStringLiteral("Cannot create FaderRange object from QML"));
    qmlRegisterUncreatableType<GainRange>(Uri, 1, 0, "GainRange",
                                          QStringLiteral("Cannot create GainRange, object from QML"));
    // Shares URI, version and name with the singleton in registerTypes().
    qmlRegisterUncreatableType<EqRange>(Uri, 1, 0, "EqRange",
                                        QStringLiteral("Cannot create EqRange, object from QML"));
    qmlRegisterUncreatableType<CompressorRange>(
        Uri, 1, 0, "CompressorRange", QStringLiteral("Cannot create CompressorRange, object from QML"));
    qmlRegisterUncreatableType<GraphicEQRange>(
        Uri, 1, 0, "GraphicEQRange", QStringLiteral("Cannot create GraphicEQRange, object from QML"));
    qmlRegisterUncreatableType<TubeRange>(Uri, 1, 0, "TubeRange",
                                          QStringLiteral("Cannot create TubeRange, object from QML"));
    qmlRegisterUncreatableType<LedRange>(Uri, 1, 0, "LedRange",
                                         QStringLiteral("Cannot create LedRange object from QML"));
    qmlRegisterUncreatableType<EffectRange>(Uri, 1, 0, "EffectRange",
                                            QStringLiteral("Cannot create EffectRange object from QML"));
}

} // namespace Kestrune::UI
