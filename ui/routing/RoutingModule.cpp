/*
 * Makes the routing types known to Qt's meta-type system and to the QML module named by
 * KestruneModule::Uri. One function covers the types QML may only name or receive, the other the
 * helper singleton and the one type here that a scene can create itself. Neither builds an object;
 * they only fill Qt's process-wide registries, so both must have run before a scene that uses
 * these names is loaded.
 */
#include "ui/routing/RoutingModule.h"

#include "ui/io/AbstractSocket.h"
#include "ui/io/DeviceTypeClass.h"
#include "ui/routing/OverwritingRouteModel.h"
#include "ui/routing/RippleRouteData.h"
#include "ui/routing/Route.h"
#include "ui/routing/RouteSelectionModeClass.h"
#include "ui/routing/RouteSelectionTypeClass.h"
#include "ui/routing/RoutingHelper.h"
#include "ui/routing/RoutingManager.h"
#include "ui/routing/RoutingModel.h"
#include "ui/scene/KestruneModule.h"

#include <QtQml>

namespace Kestrune::UI {

void RoutingModule::registerUncreatables()
{
    // The string must match the fully scoped spelling in signatures and properties, since Qt looks
    // the type up by that text.
    qRegisterMetaType<RouteSelectionTypeClass::RouteSelectionType>(
        "Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType");
    qRegisterMetaType<RouteSelectionModeClass::RouteSelectionMode>(
        "Kestrune::UI::RouteSelectionModeClass::RouteSelectionMode");
    qRegisterMetaType<QList<UserInterface::AbstractSocket*>>("QList<UserInterface::AbstractSocket*>");
    // The helper's invokables take device types from the scene, which finds them by name.
    qRegisterMetaType<UserInterface::DeviceTypeClass::DeviceType>("UserInterface::DeviceTypeClass::DeviceType");
    // QML can name this type in a scene, but an attempt to create it fails with the given message.
    qmlRegisterUncreatableType<RouteSelectionTypeClass>(KestruneModule::Uri, 1, 0, "RouteSelectionType",
                                                        QStringLiteral("Cannot create RouteSelectionType object from QML"));
    qmlRegisterUncreatableType<RoutingModel>(KestruneModule::Uri, 1, 0, "RoutingModel",
                                             QStringLiteral("Cannot create RoutingModel from QML"));
    qmlRegisterUncreatableType<OverwritingRouteModel>(KestruneModule::Uri, 1, 0, "OverwritingRouteModel",
                                                      QStringLiteral("Cannot create OverwriteModel from QML"));
    // Known to QML only as the types of properties, arguments and results; the two
    // selection modes reach the scene through the "RouteSelection" holder.
    qmlRegisterAnonymousType<Route>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<RouteSelectionModeClass>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<RoutingManager>(KestruneModule::Uri, 1);
}

void RoutingModule::registerTypes()
{
    // Only the provider function is stored here; the engine calls it when a scene first uses
    // RoutingUtils.
    qmlRegisterSingletonType<RoutingHelper>(KestruneModule::Uri, 1, 0, "RoutingUtils",
                                            &RoutingHelper::singletonProvider);
    qmlRegisterType<RippleRouteData>(KestruneModule::Uri, 1, 0, "RippleRouteData");
}

} // namespace Kestrune::UI
