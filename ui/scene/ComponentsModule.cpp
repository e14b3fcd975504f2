/*
 * Registers the scene's drawing items, a formatter and one attached type under the module's Uri,
 * version 1.0. Scenes see only the names in the strings, several of which differ from the class,
 * such as EqGraph for ParametricEqItem, so changing a string breaks the scenes that use it. The
 * call must come before a scene that imports the module is loaded.
 */
#include "ui/scene/ComponentsModule.h"

#include "ui/scene/AcceptedButtonsAttached.h"
#include "ui/scene/ConnectorCurve.h"
#include "ui/scene/EqPassbandItem.h"
#include "ui/scene/GEQItem.h"
#include "ui/scene/ParametricEqItem.h"
#include "ui/scene/QuickDynamicEqMeter.h"
#include "ui/scene/QuickGainIndicator.h"
#include "ui/scene/QuickGainReductionMeter.h"
#include "ui/scene/QuickMeter.h"
#include "ui/scene/QuickPanIndicator.h"
#include "ui/scene/QuickUnitLabel.h"
#include "ui/scene/ReducedOutputMeter.h"
#include "ui/scene/ReverbDiagram.h"
#include "ui/scene/Spectrogram.h"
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
    qmlRegisterType<UserInterface::QuickMeter>(Uri, 1, 0, "Meter");
    qmlRegisterType<UserInterface::QuickGainReductionMeter>(Uri, 1, 0, "GainReductionMeter");
    qmlRegisterType<UserInterface::ReducedOutputMeter>(Uri, 1, 0, "ReducedOutputMeter");
    qmlRegisterType<UserInterface::QuickDynamicEqMeter>(Uri, 1, 0, "DynamicEqMeter");
    qmlRegisterType<UserInterface::ParametricEqItem>(Uri, 1, 0, "EqGraph");
    qmlRegisterType<UserInterface::EqPassbandItem>(Uri, 1, 0, "PassbandGraph");
    qmlRegisterType<UserInterface::GEQItem>(Uri, 1, 0, "GEQItem");
    qmlRegisterType<UserInterface::Spectrogram>(Uri, 1, 0, "Spectrogram");
    // QML uses this type only through its attached property, as in AcceptedButtons.buttons, so
    // creating one is refused. The lookup of qmlAttachedProperties depends on the
    // QML_DECLARE_TYPEINFO line in the type's header.
    qmlRegisterUncreatableType<AcceptedButtonsAttached>(Uri, 1, 0, "AcceptedButtons",
                                                        QStringLiteral("AcceptedButtons is an attached type"));
}

} // namespace Kestrune::UI
