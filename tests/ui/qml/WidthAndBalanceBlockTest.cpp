/*
 * Checks that a WidthAndBalanceBlock shows the balance and width of the first input channel.
 * Values are set on the core's input object and read back from the scene as text, colour and bar
 * geometry. The last step clicks the block and expects the input page to be requested from the
 * recording view stack.
 */
#include "core/console/IInputChannel.h"
#include "core/processing/IInput.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/scene/ConsoleColors.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using WidthAndBalanceBlockTest = ConsoleViewFixture;

TEST_F(WidthAndBalanceBlockTest, ShowsTheCoreValuesLightWhileOffCentreAndOpensTheInputPageWhenClicked)
{
    auto scene = this->scene(R"(
        WidthAndBalanceBlock {
            objectName: "block"
            width: 120; height: 60
            input: channels.at(0).input
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* balance = scene->item("balanceValue");
    QQuickItem* width = scene->item("widthValue");
    QQuickItem* balanceBar = scene->item("balanceBar");
    ASSERT_TRUE(balance && width && balanceBar);
    EXPECT_EQ(textOf(scene->item("balanceTitle")), QStringLiteral("Balance"));
    EXPECT_EQ(textOf(scene->item("widthTitle")), QStringLiteral("Width"));
    EXPECT_EQ(textOf(balance), QStringLiteral("0.0"));
    EXPECT_EQ(balance->property("color").value<QColor>(), ConsoleColors::instance()->lightGrey());
    // A centred balance draws no bar at all.
    EXPECT_EQ(balanceBar->width(), 0);

    KestruneCore::IInput* input = session.inputs.front()->input();
    // The core holds fractions and the block shows percentages with one decimal: -0.255 reads
    // -25.5 and 0.5 reads 50.0.
    input->setBalance(-0.255f);
    input->setWidth(0.5f);
    EXPECT_EQ(textOf(balance), QStringLiteral("-25.5"));
    EXPECT_EQ(textOf(width), QStringLiteral("50.0"));
    EXPECT_EQ(balance->property("color").value<QColor>(), ConsoleColors::instance()->lightText());
    // Left of the centre, a quarter of the half width.
    EXPECT_NEAR(balanceBar->x() + balanceBar->width(), balanceBar->parentItem()->width() / 2, 0.5);
    EXPECT_NEAR(balanceBar->width(), balanceBar->parentItem()->width() / 2 * 0.255, 0.5);

    // The balance text depends on both values: with balance back at 0 it stays light because the
    // width is still 0.5, and it turns grey once the width is 0 too.
    input->setBalance(0);
    EXPECT_EQ(balance->property("color").value<QColor>(), ConsoleColors::instance()->lightText()) << "the width is off";
    input->setWidth(0);
    EXPECT_EQ(balance->property("color").value<QColor>(), ConsoleColors::instance()->lightGrey());

    // Dropping earlier calls leaves just what the click causes.
    scene->engine().viewStack().clearCalls();
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(scene->item("block")));
    EXPECT_EQ(scene->engine().viewStack().calls(), QStringList{QStringLiteral("openInputProcessingView")});
}

} // namespace
