/*
 * Registers the two response curve classes as QML singletons, each through its own provider
 * function.
 */
#include "ui/scene/ResponseCurvesModule.h"

#include "ui/scene/FaderResponseCurve.h"
#include "ui/scene/MeterResponseCurve.h"

#include <QtQml>

namespace Kestrune::UI {

void ResponseCurvesModule::registerTypes()
{
    // The leading :: keeps Common from being looked up inside Kestrune first.
    qmlRegisterSingletonType<::Common::FaderResponseCurve>(
        Uri, 1, 0, "FaderResponseCurve",
        &::Common::FaderResponseCurve::fader_responsecurve_singleton_provider);
    qmlRegisterSingletonType<::Common::MeterResponseCurve>(
        Uri, 1, 0, "MeterResponseCurve",
        &::Common::MeterResponseCurve::meter_responsecurve_singleton_provider);
}

} // namespace Kestrune::UI
