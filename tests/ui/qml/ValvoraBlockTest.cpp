/*
 * Checks that a ValvoraBlock mirrors the processing object of the first input channel. The QML
 * item is bound to the channel's facade, while the test writes to the core object behind it and
 * then reads texts, colours, opacity and bar widths from the scene. The steps build on each other:
 * defaults first, then changed values, then the safe border and finally a click that has to reach
 * the recording view stack.
 */
#include "core/console/IInputChannel.h"
#include "core/processing/IValvora.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scopes/ChannelScope.h"
#include "ui/strip/Channel.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ValvoraBlockTest = ConsoleViewFixture;

TEST_F(ValvoraBlockTest, ShowsDriveAndBiasOverTheirRangesFaintWhileOffAndOpensTheInputPageWhenClicked)
{
    auto scene = this->scene(R"(
        ValvoraBlock {
            objectName: "block"
            width: 160; height: 60
            valvora: channels.at(0).valvora
            safe: channels.at(0).safes.valvoraSafeEnabled
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* block = scene->item("block");
    QQuickItem* icon = scene->item("valvoraIcon");
    QQuickItem* drive = scene->item("driveValue");
    QQuickItem* bias = scene->item("biasValue");
    QQuickItem* driveBar = scene->item("driveBar");
    QQuickItem* biasBar = scene->item("biasBar");
    // The items are found by object name and dereferenced below, so a missing one has to end the
    // test here.
    ASSERT_TRUE(block && icon && drive && bias && driveBar && biasBar);

    // The core's defaults: off, drive 1, bias 3.
    EXPECT_EQ(textOf(scene->item("driveTitle")), QStringLiteral("Drive"));
    EXPECT_EQ(textOf(scene->item("biasTitle")), QStringLiteral("Bias"));
    EXPECT_EQ(textOf(drive), QStringLiteral("1.0"));
    EXPECT_EQ(textOf(bias), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(icon->opacity(), 0.5);
    EXPECT_EQ(drive->property("color").value<QColor>(), ConsoleColors::instance()->lightGrey());
    // Bias 3 fills half the track and bias 6 further down fills it whole, so the bar covers 0 to
    // 6.
    EXPECT_NEAR(biasBar->width(), driveBar->parentItem()->width() / 2, 1.0);

    KestruneCore::IValvora* valvora = session.inputs.front()->valvora();
    valvora->setEnabled(true);
    valvora->setDrive(25.25f);
    valvora->setBias(6);
    EXPECT_DOUBLE_EQ(icon->opacity(), 1.0);
    EXPECT_EQ(drive->property("color").value<QColor>(), ConsoleColors::instance()->lightText());
    // 25.25 is exactly representable as a float, and this tie is shown rounded up.
    EXPECT_EQ(textOf(drive), QStringLiteral("25.3"));
    EXPECT_EQ(textOf(bias), QStringLiteral("6"));
    // Drive is drawn against a full scale of 50, so 25.25 covers just over half; one pixel of
    // tolerance absorbs rounding.
    EXPECT_NEAR(driveBar->width(), driveBar->parentItem()->width() * 25.25 / 50, 1.0);
    EXPECT_NEAR(biasBar->width(), biasBar->parentItem()->width(), 1.0);

    EXPECT_FALSE(scene->item("valvoraSafeBorder")->isVisible());
    recallSafes(channel(0), {FakeChannelLoadScopeData::ValvoraData});
    EXPECT_TRUE(scene->item("valvoraSafeBorder")->isVisible());

    // Dropping earlier calls lets the list be compared as a whole, so a second call caused by the
    // same click would fail too.
    scene->engine().viewStack().clearCalls();
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(block));
    EXPECT_EQ(scene->engine().viewStack().calls(), QStringList{QStringLiteral("openInputProcessingView")});
}

} // namespace
