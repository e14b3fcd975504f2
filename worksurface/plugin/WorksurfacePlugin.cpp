/*
 * Publishes the work surface's C++ classes to QML when the engine loads the module. They fall into
 * three groups: singletons that a provider function creates, bindings and controls the scene may
 * instantiate, and types it can only use through objects or enumerators that C++ supplies. The
 * quoted names are what scenes write, so changing one breaks the scenes that use it, while a C++
 * class can be renamed freely.
 */
#include "worksurface/plugin/WorksurfacePlugin.h"

#include "worksurface/bindings/ButtonBinding.h"
#include "worksurface/bindings/FaderBinding.h"
#include "worksurface/bindings/FaderLockInfo.h"
#include "worksurface/bindings/FaderSettings.h"
#include "worksurface/bindings/FlashInfo.h"
#include "worksurface/bindings/GlobalSurfaceBinding.h"
#include "worksurface/bindings/LedBinding.h"
#include "worksurface/bindings/MeterBinding.h"
#include "worksurface/bindings/PotBinding.h"
#include "worksurface/bindings/RestMode.h"
#include "worksurface/bindings/RgbLedBinding.h"
#include "worksurface/bindings/RotaryBinding.h"
#include "worksurface/bindings/SurfaceConnection.h"
#include "worksurface/controls/ButtonControl.h"
#include "worksurface/controls/FaderControl.h"
#include "worksurface/controls/MeterControl.h"
#include "worksurface/controls/PotControl.h"
#include "worksurface/controls/RgbLedControl.h"
#include "worksurface/controls/RotaryControl.h"
#include "worksurface/controls/SectionControl.h"
#include "worksurface/plugin/WorksurfaceFunctions.h"
#include "worksurface/surface/ResponseCurve.h"
#include "worksurface/surface/SectionInfoModel.h"
#include "worksurface/surface/SurfaceSettings.h"

#include <QtQml>

namespace Kestrune::Worksurface {

void WorksurfacePlugin::registerTypes(const char* uri)
{
    // One version for all registrations, so that a single import brings in the whole set.
    constexpr int major = 1;
    constexpr int minor = 0;
    // The engine calls the provider when the singleton is first used, not here, so registering
    // builds no surface objects.
    qmlRegisterSingletonType<WorksurfaceFunctions>(uri, major, minor, "Surface", &WorksurfaceFunctions::provider);
    qmlRegisterSingletonType<ResponseCurve>(uri, major, minor, "ResponseCurve", &ResponseCurve::provider);
    // From here to MeterControl the engine creates the objects itself, so each class must derive
    // from QObject and keep a default constructor.
    qmlRegisterType<GlobalSurfaceBinding>(uri, major, minor, "GlobalSurfaceBinding");
    qmlRegisterType<ButtonBinding>(uri, major, minor, "ButtonBinding");
    qmlRegisterType<FaderBinding>(uri, major, minor, "FaderBinding");
    qmlRegisterType<RotaryBinding>(uri, major, minor, "RotaryBinding");
    qmlRegisterType<LedBinding>(uri, major, minor, "LedBinding");
    qmlRegisterType<PotBinding>(uri, major, minor, "PotBinding");
    qmlRegisterType<MeterBinding>(uri, major, minor, "MeterBinding");
    qmlRegisterType<RgbLedBinding>(uri, major, minor, "RgbLedBinding");
    qmlRegisterType<SectionControl>(uri, major, minor, "SectionControl");
    qmlRegisterType<ButtonControl>(uri, major, minor, "ButtonControl");
    qmlRegisterType<FaderControl>(uri, major, minor, "FaderControl");
    qmlRegisterType<RotaryControl>(uri, major, minor, "RotaryControl");
    qmlRegisterType<PotControl>(uri, major, minor, "PotControl");
    qmlRegisterType<RgbLedControl>(uri, major, minor, "RgbLedControl");
    qmlRegisterType<MeterControl>(uri, major, minor, "MeterControl");
    // Uncreatable types are registered so that QML knows their properties and enumerators; the
    // text is the error a scene gets when it tries to declare one.
    qmlRegisterUncreatableType<FlashInfo>(uri, major, minor, "FlashInfo", "Can't create FlashInfo from qml");
    // Scenes get the instance from the faders property of Surface.
    qmlRegisterUncreatableType<FaderSettings>(uri, major, minor, "FaderSettings",
                                              "Can't create FaderSettings from qml");
    // RestMode is passed as a bare meta object instead of a type, which makes its enumerators
    // usable in scenes without any class to instantiate.
    qmlRegisterUncreatableMetaObject(RestMode::staticMetaObject, uri, major, minor, "RestMode",
                                     "Can't create RestMode from qml");
    qmlRegisterUncreatableType<FaderLockInfo>(uri, major, minor, "FaderLockInfo",
                                              "Can't create FaderLockInfo from qml");
    // The instance comes from the settings property of Surface.
    qmlRegisterUncreatableType<SurfaceSettings>(uri, major, minor, "SurfaceSettings",
                                                "Can't create SurfaceSettings from qml");
    // The instance comes from the connection property of Surface, which owns it and deletes it in
    // its destructor.
    qmlRegisterUncreatableType<SurfaceConnection>(uri, major, minor, "SurfaceConnection",
                                                  "Can't create SurfaceConnection from qml");
    // Instances come from Surface.section(index), which gives null for an index outside 0 to 2.
    qmlRegisterUncreatableType<SectionInfoModel>(uri, major, minor, "SectionInfoModel",
                                                 "Can't create SectionInfoModel from qml");
}

} // namespace Kestrune::Worksurface
