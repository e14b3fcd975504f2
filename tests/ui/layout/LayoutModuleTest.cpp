/*
 * Loads small QML scenes to check that the layout types work from the scene's side. Each test
 * registers the types, hands C++ objects to the engine as context properties, loads a scene and
 * reads the results back from properties of its root item. The first scene fills a channel list of
 * its own and reads a bank; the second switches the shared view state and reads the modifier key
 * names.
 */
#include "tests/support/MemoryBankData.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/ui/layout/LayoutStrips.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/layout/LayoutModule.h"
#include "ui/layout/UiSharedViewState.h"
#include "ui/scene/KestruneModule.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <mutex>

using UserInterface::Channel;

namespace {

// QML types are registered for the whole process, and both tests need them whichever runs first,
// so the work is done exactly once.
void registerLayoutTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QmlTestEngine::registerSceneTypes();
        Kestrune::UI::LayoutModule::registerUncreatables();
        Kestrune::UI::LayoutModule::registerTypes();
    });
}

TEST(LayoutModuleTest, ViewsFillTheirOwnChannelListsAndReadTheBanks)
{
    registerLayoutTypes();
    LayoutStrips strips;
    Channel* kick = strips.add("Kick");
    Channel* snare = strips.add("Snare");
    auto record = std::make_shared<MemoryBankData>(3, 0, QStringLiteral("Drums"));
    QObject owner;
    auto* bank = new UserInterface::ChannelBank(record, 10, &owner);
    bank->insertRow(4, snare);
    UserInterface::ConsoleBanks banks;
    banks.add(bank);

    QmlTestEngine engine;
    // Set before the scene is loaded, because its bindings look these names up while it is being
    // created.
    engine.rootContext()->setContextProperty(QStringLiteral("kick"), kick);
    engine.rootContext()->setContextProperty(QStringLiteral("snare"), snare);
    engine.rootContext()->setContextProperty(QStringLiteral("banks"), &banks);
    QObject* root = engine.load(R"(
import QtQuick 2.15
import kestrune 1.0
Item {
    property ChannelModel picked: ChannelModel {}
    property var names: []
    property int length: picked.length
    property bool refused: true
    property string bankName: banks.bankAt(0).name
    property QtObject atFour: banks.bankAt(0).channelAt(4)
    property int positions: banks.bankAt(0).rowCount()
    property int drag: OverviewDragType.DragFromUnused
    Repeater {
        model: picked
        Item { Component.onCompleted: names = names.concat([model.name]) }
    }
    Component.onCompleted: {
        picked.appendRow(snare)
        refused = picked.insertRow(5, kick)
        picked.insertRow(0, kick)
    }
}
)");
    ASSERT_NE(root, nullptr);
    // Snare is appended, kick is refused at row 5 because the list has only one row, then kick
    // goes in at row 0: two rows in all.
    EXPECT_EQ(root->property("length").toInt(), 2);
    // The order in which the delegates were created, not the row order: kick stands in row 0 but
    // came second.
    EXPECT_EQ(root->property("names").toStringList(), (QStringList{"Snare", "Kick"}));
    // The property starts as true, so false proves that the call ran and returned false.
    EXPECT_FALSE(root->property("refused").toBool());
    EXPECT_EQ(root->property("bankName").toString(), QStringLiteral("Drums"));
    EXPECT_EQ(root->property("atFour").value<QObject*>(), snare);
    // The row count is the bank's ten positions, filled or not, although only one strip was
    // inserted.
    EXPECT_EQ(root->property("positions").toInt(), 10);
    EXPECT_EQ(root->property("drag").toInt(), 1);
}

TEST(LayoutModuleTest, ViewsShareTheViewStateAndReadTheModifierKeyNames)
{
    registerLayoutTypes();
    // Declared before the engine, so it outlives the scene that is bound to it.
    Kestrune::UI::UiSharedViewState viewState;
    QmlTestEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("UIViewState"), &viewState);
    QObject* root = engine.load(R"(
import QtQuick 2.15
import kestrune 1.0
Item {
    property string openText: KeyboardHelpModel.ctrlModifierName + " + O:"
    property string alt: KeyboardHelpModel.altModifierName
    property bool editing: UIViewState.overviewMode === OverviewMode.Edit
    property int finished: 0
    Connections {
        target: UIViewState
        function onOverviewEditFinished() { finished += 1 }
    }
    function edit(on) { UIViewState.overviewMode = on ? OverviewMode.Edit : OverviewMode.None }
}
)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("openText").toString(), QStringLiteral("cmd + O:"));
    EXPECT_EQ(root->property("alt").toString(), QStringLiteral("option"));
    // A QML function with untyped parameters takes them as QVariant, so the argument has to be
    // passed as one to match.
    QMetaObject::invokeMethod(root, "edit", Q_ARG(QVariant, true));
    EXPECT_EQ(viewState.overviewMode(), OverviewMode::Edit);
    EXPECT_TRUE(root->property("editing").toBool());
    QMetaObject::invokeMethod(root, "edit", Q_ARG(QVariant, false));
    // One signal after both calls: entering the edit mode does not count as finishing, only
    // leaving it does.
    EXPECT_EQ(root->property("finished").toInt(), 1);

    // The engine owns the singleton it asked for: it has no parent of ours.
    QObject* keys = engine.singletonInstance<QObject*>(
        qmlTypeId(Kestrune::UI::KestruneModule::Uri, 1, 0, "KeyboardHelpModel"));
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->parent(), nullptr);

    // The view state is known to QML as a type, for its properties and signals, but creating one
    // there must fail with this message; views use the instance handed to them.
    const QStringList errors = engine.errorsOf("import QtQml 2.0\nimport kestrune 1.0\nUiSharedViewState {}\n");
    EXPECT_TRUE(errors.contains(QStringLiteral("Shared UI view state can't be created in QML.")))
        << errors.join('\n').toStdString();
}

} // namespace
