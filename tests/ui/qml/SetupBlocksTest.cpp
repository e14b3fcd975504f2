/*
 * Binds two small setup blocks to the first input channel of a test session and checks that
 * changes made on the core objects reach the screen. Each test builds its block from inline QML,
 * then alters the channel through its C++ interface and reads the items back by object name.
 */
#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IInputChannel.h"
#include "core/processing/IInsert.h"
#include "tests/support/ui/ConsoleViewFixture.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

using SetupBlocksTest = ConsoleViewFixture;

TEST_F(SetupBlocksTest, InsertPointShowsItsTextAndOnlyWhileAskedABarOfTheInsertTrimFromTheCentre)
{
    // The local variable hides the fixture method of the same name, so the call needs this->.
    auto scene = this->scene(R"(
        InsertPointSetupBlock {
            objectName: "block"
            width: 180; height: 40
            text: "Insert A"
            showTrim: channels.at(0).preInsert.enabled
            trim: channels.at(0).preInsert.sendTrim
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* trim = scene->item("insertPointTrim");
    QQuickItem* bar = scene->item("insertPointTrimBar");
    ASSERT_TRUE(trim && bar);
    EXPECT_EQ(textOf(scene->item("insertPointText")), QStringLiteral("Insert A"));
    EXPECT_FALSE(trim->isVisible());

    KestruneCore::IInsert* insert = session.inputs.front()->insertA();
    insert->setEnabled(true);
    EXPECT_TRUE(trim->isVisible());
    EXPECT_DOUBLE_EQ(bar->width(), 0);

    // Half the width stands for 18, so 9 fills 9 / 18 of it, a quarter of the whole, starting at
    // the centre.
    insert->setSendTrim(9);
    EXPECT_NEAR(bar->x(), trim->width() / 2, 0.5);
    EXPECT_NEAR(bar->width(), trim->width() / 4, 0.5);
    // A negative trim grows to the left: the bar now starts at 0 and ends at the centre.
    insert->setSendTrim(-18);
    EXPECT_NEAR(bar->x(), 0, 0.5);
    EXPECT_NEAR(bar->width(), trim->width() / 2, 0.5);
}

TEST_F(SetupBlocksTest, OutputSetupShowsTheCountBesideItsText)
{
    auto scene = this->scene(R"(
        OutputSetupBlock {
            width: 180; height: 40
            number: channels.at(0).sends.numberOfPreFaderAuxSends
            text: "Pre Sends"
        }
    )");
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(textOf(scene->item("outputSetupText")), QStringLiteral("Pre Sends"));
    QQuickItem* number = scene->item("outputSetupNumber");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->property("text").toString(), QStringLiteral("0"));

    KestruneCore::IChannelBusSends* sends = session.inputs.front()->busSends();
    // Moving two sends to pre fade must raise the shown count from 0 to 2 through the binding
    // alone.
    sends->at(0)->setBusSendPosition(KestruneCore::ChannelBusSendPosition::PreFade);
    sends->at(1)->setBusSendPosition(KestruneCore::ChannelBusSendPosition::PreFade);
    EXPECT_EQ(number->property("text").toString(), QStringLiteral("2"));
}

} // namespace
