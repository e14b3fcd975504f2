/*
 * Loads one scene that creates the rotary type and the drawing and formatting types from QML, then
 * finds each object in C++ and reads its properties back. It shows that the QML names lead to the
 * expected C++ classes and that values set in QML reach them.
 */
#include "ui/scene/ConnectorCurve.h"
#include "ui/scene/KQuickRotariesAttached.h"
#include "ui/scene/QuickGainIndicator.h"
#include "ui/scene/QuickPanIndicator.h"
#include "ui/scene/QuickUnitLabel.h"
#include "ui/scene/ReverbDiagram.h"
#include "ui/scene/UnitFormatter.h"

#include "tests/support/ui/QmlTestEngine.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

TEST(SceneModulesTest, ComponentsAndRotariesAreCreatableFromQml)
{
    QmlTestEngine engine;
    // The names colors and metrics are not declared in the scene, so they must be supplied from
    // outside it. The checks below expect white for lightText and 24 for fontSizeLarge.
    QObject* root = engine.load(R"(
        import QtQuick 2.15
        import kestrune 1.0
        import Kestrune.Components 1.0
        Item {
            property var rotaries: Rotaries {}
            UnitFormatter { objectName: "formatter"; unit: Unit.Decibel; value: -6 }
            UnitLabel {
                objectName: "label"; valueText: "-6.0"; unitText: "dB"; color: colors.lightText
                textAlignment: Qt.AlignRight; valueTextSize: metrics.fontSizeLarge
            }
            GainIndicator { objectName: "gain"; width: 100; height: 4; value: -10; responseCurveType: 1 }
            PanIndicator { objectName: "pan"; width: 100; height: 4; value: 25 }
            ConnectorCurve { objectName: "connector"; p1: Qt.point(0, 1); segmentCount: 12 }
            ReverbDiagram {
                objectName: "reverb"; width: 1700; height: 190; reverbTime: 2125
                handle: Rectangle { objectName: "handle"; width: 20; height: 10 }
            }
        })");
    ASSERT_NE(root, nullptr);
    // Besides being attached, Rotaries can be created as an object of its own, and the cast
    // confirms its class.
    EXPECT_NE(qvariant_cast<KQuickRotariesAttached*>(root->property("rotaries")), nullptr);

    // The lookup matches object name and C++ class together, so a QML name bound to another class
    // gives null here.
    auto* formatter = root->findChild<Kestrune::UI::UnitFormatter*>("formatter");
    ASSERT_NE(formatter, nullptr);
    EXPECT_EQ(formatter->valueString(), QStringLiteral("-6.0"));
    auto* label = root->findChild<UserInterface::QuickUnitLabel*>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color(), QColor(255, 255, 255));
    EXPECT_EQ(label->textAlignment(), Qt::AlignRight);
    EXPECT_EQ(label->valueTextSize(), 24);
    EXPECT_GT(label->implicitWidth(), 0);
    auto* gain = root->findChild<UserInterface::QuickGainIndicator*>("gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->responseCurveType(), 1);
    auto* pan = root->findChild<UserInterface::QuickPanIndicator*>("pan");
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->value(), 25.0);
    auto* connector = root->findChild<UserInterface::ConnectorCurve*>("connector");
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->p1(), QPointF(0, 1));
    auto* reverb = root->findChild<UserInterface::ReverbDiagram*>("reverb");
    ASSERT_NE(reverb, nullptr);
    ASSERT_NE(reverb->handle(), nullptr);
    // An item handed over as handle becomes a visual child of the diagram, so its x counts from
    // the diagram's left edge.
    EXPECT_EQ(reverb->handle()->parentItem(), reverb);
    // The time 2125 falls on the middle of the 1700 wide diagram, x 850. The handle is 20 wide and
    // centred on that point, so it starts at 850 - 10 = 840.
    EXPECT_EQ(reverb->reverbTimeX(), 850.0);
    EXPECT_EQ(reverb->handle()->x(), 840.0);
}

} // namespace
