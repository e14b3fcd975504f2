/*
 * Sets up an engine so that scene QML can load in it without the rest of the program. The
 * constructor registers the types first, then fills the root context, so a document loaded
 * afterwards finds both its imports and the names it binds to. Type registration is shared by the
 * whole process, while the context belongs to each engine.
 */
#include "tests/support/ui/QmlTestEngine.h"

#include "ui/copy/CopyModule.h"
#include "ui/io/IoModule.h"
#include "ui/layout/LayoutModule.h"
#include "ui/presets/PresetsModule.h"
#include "ui/routing/RoutingModule.h"
#include "ui/scene/CartesianLogarithmicProjection.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"
#include "ui/scene/SceneModules.h"
#include "ui/session/SessionModule.h"
#include "ui/settings/SettingsModule.h"
#include "ui/strip/StripModule.h"

#include <QQmlContext>

#include <mutex>

// The metrics and colours come from instance() and are shared between engines. The projection is
// made anew here with the engine as its parent, since setContextProperty takes no ownership; it
// goes when the engine goes.
QmlTestEngine::QmlTestEngine()
{
    registerSceneTypes();
    rootContext()->setContextProperty(QStringLiteral("metrics"), ConsoleMetrics::instance());
    rootContext()->setContextProperty(QStringLiteral("colors"), ConsoleColors::instance());
    rootContext()->setContextProperty(QStringLiteral("cartesianLogarithmicProjection"),
                                      new CartesianLogarithmicProjection(this));
}

void QmlTestEngine::registerSceneTypes()
{
    // QML type registrations hold for the process, not for one engine, so a second engine passes
    // straight through. call_once also makes a concurrent caller wait until the first has
    // registered everything.
    static std::once_flag once;
    std::call_once(once, [] {
        Kestrune::UI::SceneModules::registerUncreatables();
        Kestrune::UI::SettingsModule::registerUncreatables();
        Kestrune::UI::StripModule::registerUncreatables();
        Kestrune::UI::IoModule::registerUncreatables();
        // The channel pages copy, load presets and open the routing page.
        Kestrune::UI::CopyModule::registerUncreatables();
        Kestrune::UI::PresetsModule::registerUncreatables();
        Kestrune::UI::RoutingModule::registerUncreatables();
        Kestrune::UI::LayoutModule::registerUncreatables();
        // The macro bar and its view read the placed macros and make their own macro models.
        Kestrune::UI::SessionModule::registerUncreatables();
        // From here on come the creatable types; by now each of the nine modules has registered
        // its uncreatable ones. A module added here needs a line in both halves.
        Kestrune::UI::SceneModules::registerTypes();
        Kestrune::UI::SettingsModule::registerTypes();
        Kestrune::UI::StripModule::registerTypes();
        Kestrune::UI::IoModule::registerTypes();
        Kestrune::UI::CopyModule::registerTypes();
        Kestrune::UI::PresetsModule::registerTypes();
        Kestrune::UI::RoutingModule::registerTypes();
        Kestrune::UI::LayoutModule::registerTypes();
        Kestrune::UI::SessionModule::registerTypes();
    });
}
