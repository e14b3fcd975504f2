#include "ui/scene/ComponentsModule.h"

#include "ui/scene/QuickUnitLabel.h"
#include "ui/scene/UnitFormatter.h"

#include <QtQml>

namespace Kestrune::UI {

void ComponentsModule::registerTypes()
{
    qmlRegisterType<UnitFormatter>(Uri, 1, 0, "UnitFormatter");
    qmlRegisterType<UserInterface::QuickUnitLabel>(Uri, 1, 0, "UnitLabel");
}

} // namespace Kestrune::UI
