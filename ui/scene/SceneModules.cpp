/*
 * Forwards each registration pass to the QML modules that take part in it; ComponentsModule and
 * ResponseCurvesModule are called in the registerTypes pass only.
 */
#include "ui/scene/SceneModules.h"

#include "ui/scene/ComponentsModule.h"
#include "ui/scene/KestruneModule.h"
#include "ui/scene/RangesModule.h"
#include "ui/scene/ResponseCurvesModule.h"

namespace Kestrune::UI {

void SceneModules::registerUncreatables()
{
    RangesModule::registerUncreatables();
    KestruneModule::registerUncreatables();
}

void SceneModules::registerTypes()
{
    KestruneModule::registerTypes();
    ComponentsModule::registerTypes();
    ResponseCurvesModule::registerTypes();
    RangesModule::registerTypes();
}

} // namespace Kestrune::UI
