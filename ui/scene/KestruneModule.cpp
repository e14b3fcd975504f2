#include "ui/scene/KestruneModule.h"

#include "ui/scene/EqGraphModel.h"
#include "ui/scene/KQuickRotariesAttached.h"
#include "ui/scene/QQuickRotaryEvent.h"

#include "ui/scene/enums/InsertType.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/scene/enums/MeterOrientation.h"
#include "ui/scene/enums/OverviewMode.h"
#include "ui/scene/enums/RouteSelection.h"
#include "ui/scene/enums/StripBlockType.h"
#include "ui/scene/enums/Unit.h"

#include <QtQml>

namespace Kestrune::UI {

namespace {
// Enumeration holders only carry enumerators; QML never makes one.
template <typename Holder>
void registerEnumerationHolder(const char* qmlName)
{
    qmlRegisterUncreatableType<Holder>(
        KestruneModule::Uri, 1, 0, qmlName,
        QStringLiteral("Cannot create %1 object from QML").arg(QLatin1String(qmlName)));
}
} // namespace

void KestruneModule::registerTypes()
{
    qmlRegisterType<KQuickRotariesAttached>(Uri, 1, 0, "Rotaries");
    qmlRegisterType<UserInterface::EqGraphModel>(Uri, 1, 0, "EqGraphModel");
    // The argument of the Rotaries signals, so that QML handlers can read it.
    qRegisterMetaType<QQuickRotaryEvent*>();
}

void KestruneModule::registerUncreatables()
{
    // Invokables take send positions from the scene (a bus moving all its sends).
    qRegisterMetaType<KestruneTypes::SendPosition>("KestruneTypes::SendPosition");
    registerEnumerationHolder<KestruneTypes>("Kestrune");
    registerEnumerationHolder<OverviewMode>("OverviewMode");
    registerEnumerationHolder<::Unit>("Unit");
    registerEnumerationHolder<MeterOrientation>("MeterOrientation");
    registerEnumerationHolder<RouteSelection>("RouteSelection");
    registerEnumerationHolder<InsertType>("InsertType");
    registerEnumerationHolder<StripBlockType>("StripBlockType");
}

} // namespace Kestrune::UI
