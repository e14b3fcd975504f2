/*
 * Pins the numeric values of the enumerations that C++ and QML share. The first test compares each
 * holder's static meta-object with a table of names and values, without creating a holder. The
 * second loads QML that reads enumerators through the registered type names, then tries to create
 * each holder and expects a refusal. A renumbered enumerator therefore shows up on the C++ side,
 * and a lost registration on the QML side.
 */
#include "ui/scene/enums/InsertType.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/scene/enums/MeterOrientation.h"
#include "ui/scene/enums/OverviewMode.h"
#include "ui/scene/enums/RouteSelection.h"
#include "ui/scene/enums/StripBlockType.h"
#include "ui/scene/enums/Unit.h"

#include "tests/support/ui/QmlTestEngine.h"
#include "tests/ui/scene/MetaObjectExpectations.h"

#include <gtest/gtest.h>

namespace {

TEST(EnumerationHolderTest, HoldersDeclareExactlyTheirEnumerators)
{
    const QMetaObject& kestrune = KestruneTypes::staticMetaObject;
    // KestruneTypes holds several enumerations, so their number is checked too: a fifth would
    // otherwise go unnoticed by the four comparisons that follow.
    EXPECT_EQ(kestrune.enumeratorCount(), 4);
    // StripType starts at 1, unlike the other enumerations here, so 0 names no strip type.
    expectEnumeration(kestrune, "StripType",
                      {{"StripTypeEmpty", 1},
                       {"StripTypeSoft", 2},
                       {"StripTypeInput", 3},
                       {"StripTypeControlGroup", 4},
                       {"StripTypeGroup", 5},
                       {"StripTypeAux", 6},
                       {"StripTypeMaster", 7},
                       {"StripTypeMatrix", 8},
                       {"StripTypeSolo", 9},
                       {"StripTypeAll", 10}});
    expectEnumeration(kestrune, "SendPosition",
                      {{"Bus_PostFade", 0}, {"Bus_PreFade", 1}, {"Bus_PreMute", 2}});
    expectEnumeration(kestrune, "LabelPosition",
                      {{"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}});
    expectEnumeration(kestrune, "SoloBusNumber",
                      {{"Solo1", 0}, {"Solo2", 1}, {"Solo1AndSolo2", 2}});
    expectEnumeration(StripBlockType::staticMetaObject, "Type",
                      {{"NoBlock", 0},
                       {"InputBlock", 1},
                       {"EQBlock", 2},
                       {"Dynamics1Block", 3},
                       {"Dynamics2Block", 4},
                       {"AuxBlock", 5},
                       {"AmmBlock", 6},
                       {"OutputBlock", 7}});
    // The lookup goes by the name in the meta-object, leading underscore included. None also
    // occurs in Unit; separate holders keep the two apart.
    expectEnumeration(OverviewMode::staticMetaObject, "_Mode",
                      {{"None", 0},
                       {"Edit", 1},
                       {"EditOrganizeBanks", 2},
                       {"EditSetMasterBank", 3},
                       {"EditBanks", 4}});
    expectEnumeration(MeterOrientation::staticMetaObject, "Orientation",
                      {{"Vertical", 0},
                       {"Horizontal", 1},
                       {"InvertedVertical", 2},
                       {"InvertedHorizontal", 3}});
    expectEnumeration(Unit::staticMetaObject, "UnitType",
                      {{"None", 0},
                       {"Decibel", 1},
                       {"Frequency", 2},
                       {"Time", 3},
                       {"Metres", 4},
                       {"Percent", 5}});
    expectEnumeration(RouteSelection::staticMetaObject, "_RouteSelect",
                      {{"SelectSender", 0}, {"SelectReceiver", 1}});
    expectEnumeration(InsertType::staticMetaObject, "_InsertType",
                      {{"PreInsert", 0}, {"PostInsert", 1}, {"RecordingInsert", 2}});
}

TEST(EnumerationHolderQmlTest, QmlNamesEveryHolderButCreatesNone)
{
    QmlTestEngine engine;
    // In QML the enumerators hang directly on the type name, and KestruneTypes goes by Kestrune
    // there. The int properties turn each one into a number that C++ can read back.
    QObject* root = engine.load(R"(
        import QtQml 2.15
        import kestrune 1.0
        QtObject {
            property int all: Kestrune.StripTypeAll
            property int bothSolos: Kestrune.Solo1AndSolo2
            property int preMute: Kestrune.Bus_PreMute
            property int editBanks: OverviewMode.EditBanks
            property int invertedHorizontal: MeterOrientation.InvertedHorizontal
            property int percent: Unit.Percent
            property int output: StripBlockType.OutputBlock
            property int recording: InsertType.RecordingInsert
            property int receiver: RouteSelection.SelectReceiver
        })");
    ASSERT_NE(root, nullptr);
    // None of the expected values is 0, the value an int property keeps when its binding fails, so
    // an unresolved enumerator cannot pass by accident.
    const std::pair<const char*, int> expected[] = {
        {"all", 10},    {"bothSolos", 2}, {"preMute", 2},  {"editBanks", 4}, {"invertedHorizontal", 3},
        {"percent", 5}, {"output", 7},    {"recording", 2}, {"receiver", 1},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(root->property(name).toInt(), value) << name;

    for (const char* type : {"Kestrune", "StripBlockType", "OverviewMode", "MeterOrientation", "Unit",
                             "RouteSelection", "InsertType"}) {
        SCOPED_TRACE(type);
        // Builds a small document whose only flaw is the attempt to create the holder. For Unit
        // the last line reads "QtObject { property QtObject holder: Unit {} }".
        const QByteArray qml = QByteArray("import QtQml 2.15\nimport kestrune 1.0\n"
                                          "QtObject { property QtObject holder: ")
                               + type + " {} }";
        // The whole list is compared, so exactly one error is allowed, with the type name put into
        // the text: "Cannot create Unit object from QML". A type that was not registered would
        // fail with a different message.
        EXPECT_EQ(engine.errorsOf(qml),
                  QStringList{QStringLiteral("Cannot create %1 object from QML").arg(QLatin1String(type))});
    }
}

} // namespace
