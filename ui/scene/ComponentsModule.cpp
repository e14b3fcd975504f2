#include "ui/scene/ComponentsModule.h"

#include "ui/scene/ConnectorCurve.h"
#include "ui/scene/QuickGainIndicator.h"
#include "ui/scene/QuickPanIndicator.h"
#include "ui/scene/QuickUnitLabel.h"
#include "ui/scene/ReverbDiagram.h"
#include "ui/scene/UnitFormatter.h"

#include <QtQml>

namespace Kestrune::UI {

void ComponentsModule::registerTypes()
{
    qmlRegisterType<UnitFormatter>(Uri, 1, 0, "UnitFormatter");
    qmlRegisterType<UserInterface::QuickUnitLabel>(Uri, 1, 0, "UnitLabel");
    qmlRegisterType<UserInterface::QuickGainIndicator>(Uri, 1, 0, "GainIndicator");
    qmlRegisterType<UserInterface::QuickPanIndicator>(Uri, 1, 0, "PanIndicator");
    qmlRegisterType<UserInterface::ReverbDiagram>(Uri, 1, 0, "ReverbDiagram");
    qmlRegisterType<UserInterface::ConnectorCurve>(Uri, 1, 0, "ConnectorCurve");
}

} // namespace Kestrune::UI
