#include "tests/support/MemoryBankData.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/ui/layout/LayoutStrips.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/layout/LayoutModule.h"

#include <QQmlContext>

#include <gtest/gtest.h>

#include <mutex>

using UserInterface::Channel;

namespace {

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
    EXPECT_EQ(root->property("length").toInt(), 2);
    EXPECT_EQ(root->property("names").toStringList(), (QStringList{"Snare", "Kick"}));
    EXPECT_FALSE(root->property("refused").toBool());
    EXPECT_EQ(root->property("bankName").toString(), QStringLiteral("Drums"));
    EXPECT_EQ(root->property("atFour").value<QObject*>(), snare);
    EXPECT_EQ(root->property("positions").toInt(), 10);
    EXPECT_EQ(root->property("drag").toInt(), 1);
}

} // namespace
