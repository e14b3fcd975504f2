/*
 * Fills the QML module with its C++ types when the engine loads the plug-in. registerTypes first
 * makes the library's resources available, then registers the enumerations and items under the URI
 * it is given, grouped by major version. Enumeration holders can be named in QML but not created;
 * the four items can be created as elements.
 */
#include "components/ComponentsPlugin.h"

#include "components/enums/ControlDirection.h"
#include "components/enums/MeterOrientation.h"
#include "components/enums/MeterStyle.h"
#include "components/enums/Unit.h"
#include "components/enums/ViewMode.h"
#include "components/enums/ViewStatus.h"
#include "components/items/QuickGainIndicator.h"
#include "components/items/QuickGainReductionMeter.h"
#include "components/items/QuickMeter.h"
#include "components/items/QuickUnitLabel.h"

#include <QtQml>

// Resources of a static library are registered by hand; outside any namespace, as Qt asks.
static void initComponentsResources()
{
    // The linker may leave out a static library's resource object that nothing refers to; this
    // reference keeps it in and registers its contents.
    Q_INIT_RESOURCE(components);
}

namespace {
// The view enumerations exist since 1.0, the control direction since 2.0 and the native
// items since 3.0.
constexpr int kViewVersion = 1;
constexpr int kControlVersion = 2;
constexpr int kItemVersion = 3;
} // namespace

ComponentsPlugin::ComponentsPlugin(QObject* parent)
    : QQmlExtensionPlugin(parent)
{
}

void ComponentsPlugin::registerTypes(const char* uri)
{
    initComponentsResources();

    // These holders are gadgets, not QObjects, so they are registered through their meta-object
    // instead of as a type.
    qmlRegisterUncreatableMetaObject(ViewMode::staticMetaObject, uri, kViewVersion, 0, "ViewMode", QString());
    qmlRegisterUncreatableMetaObject(ViewStatus::staticMetaObject, uri, kViewVersion, 0, "ViewStatus",
                                     QString());
    // QML looks types up by major version: an import of 2.0 would not find what is registered
    // under 1 alone, so both view enumerations are repeated here.
    qmlRegisterUncreatableMetaObject(ViewMode::staticMetaObject, uri, kControlVersion, 0, "ViewMode",
                                     QString());
    qmlRegisterUncreatableMetaObject(ViewStatus::staticMetaObject, uri, kControlVersion, 0, "ViewStatus",
                                     QString());
    qmlRegisterUncreatableMetaObject(ControlDirection::staticMetaObject, uri, kControlVersion, 0,
                                     "ControlDirection", QString());

    // Makes the enumeration known to the meta-type system under its full name, so that it can
    // travel in a QVariant or a queued signal.
    qRegisterMetaType<Quorvel::MeterStyle::Style>("Quorvel::MeterStyle::Style");
    qmlRegisterUncreatableType<Quorvel::MeterStyle>(uri, kItemVersion, 0, "MeterStyle",
                                                    QStringLiteral("Cannot create MeterStyle in QML"));
    qmlRegisterUncreatableType<Quorvel::Unit>(uri, kItemVersion, 0, "Unit",
                                              QStringLiteral("Cannot create Unit in QML"));
    qmlRegisterUncreatableType<Quorvel::MeterOrientation>(
        uri, kItemVersion, 0, "MeterOrientation", QStringLiteral("Cannot create MeterOrientation in QML"));
    qmlRegisterType<Quorvel::QuickUnitLabel>(uri, kItemVersion, 0, "UnitLabel");
    qmlRegisterType<Quorvel::QuickMeter>(uri, kItemVersion, 0, "Meter");
    qmlRegisterType<Quorvel::QuickGainReductionMeter>(uri, kItemVersion, 0, "GainReductionMeter");
    qmlRegisterType<Quorvel::QuickGainIndicator>(uri, kItemVersion, 0, "GainIndicator");
}
