/*
 * Checks how the panner and the stereo meter group turn facade values into text, colour, alignment
 * and visible meters. The panner tests push a balance into the core or switch safe on the facade,
 * then read the bound items. The meter tests change the channel mode and compare which meter
 * facades are visible, or write core levels and read them through the facades on display. One view
 * lives through all steps of its test, so the bindings have to follow each change.
 */
#include "common/ValueChangeReason.h"
#include "core/console/ILcrMeter.h"
#include "core/console/IMeter.h"
#include "core/console/IStereoMeter.h"
#include "core/processing/IPanner.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "ui/strip/Channel.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"
#include "ui/strip/IMeter.h"
#include "ui/strip/LcrMeter.h"
#include "ui/strip/Output.h"
#include "ui/strip/Pan.h"
#include "ui/strip/StereoMeter.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using Kestrune::Common::ValueChangeReason;
using UserInterface::Channel;

namespace {

// The QML text in the meter mode test spells the same row out as 84, so the two have to be changed
// together.
constexpr int kMasterRow = 84;

class PannerViewTest : public ConsoleViewFixture
{
protected:
    // Writes the balance at the core end of the chain that the views read through
    // channels.at(0).output.pan. The test cases use -0.25 for a quarter left and 1 for fully
    // right, and the view works with a hundred times the core value.
    void setCoreBalance(float balance)
    {
        session.inputs.front()->panner()->balanceProperty.setValue(balance, false, ValueChangeReason::Direct);
    }
};

TEST_F(PannerViewTest, TextFollowsTheCoreBalanceTowardsThePannedSide)
{
    QQuickItem* view = unshown(R"(
        Panner {
            objectName: "panner"
            width: 100
            showValue: true
            value: channels.at(0).output.pan.balance
            safe: channels.at(0).output.pan.safeEnabled
        }
    )");
    ASSERT_NE(view, nullptr);
    QQuickItem* text = ProgramViewScene::item(view, "pannerValue");
    QQuickItem* indicator = ProgramViewScene::item(view, "pannerIndicator");
    ASSERT_TRUE(text && indicator);

    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Centre"));
    EXPECT_EQ(text->property("horizontalAlignment").toInt(), Qt::AlignHCenter);

    // One core balance with the text, alignment and indicator value it should lead to.
    struct Case
    {
        float core;
        const char* text;
        Qt::Alignment alignment;
        double indicator;
    };
    // The 0.004 case gives an indicator value of 0.4, which is too small for a whole percent: the
    // text reads Centre while the indicator still shows the small offset. The last case returns to
    // exactly 0 after panned values.
    for (const Case& c : {Case{-0.25f, "25%", Qt::AlignLeft, -25.0}, Case{1.0f, "100%", Qt::AlignRight, 100.0},
                          Case{0.004f, "Centre", Qt::AlignHCenter, 0.4}, Case{0.0f, "Centre", Qt::AlignHCenter, 0.0}}) {
        setCoreBalance(c.core);
        // The balance is appended to each check so that a failure in the loop names its case.
        EXPECT_EQ(text->property("text").toString(), QLatin1String(c.text)) << c.core;
        EXPECT_EQ(text->property("horizontalAlignment").toInt(), int(c.alignment)) << c.core;
        EXPECT_NEAR(indicator->property("value").toDouble(), c.indicator, 1e-3) << c.core;
    }
}

TEST_F(PannerViewTest, SafePanDrawsInDarkRedAndTheTextHidesUnlessAsked)
{
    QQuickItem* view = unshown(R"(
        Panner {
            objectName: "panner"
            width: 100
            value: channels.at(0).output.pan.balance
            safe: channels.at(0).output.pan.safeEnabled
        }
    )");
    ASSERT_NE(view, nullptr);
    QQuickItem* indicator = ProgramViewScene::item(view, "pannerIndicator");
    ASSERT_TRUE(indicator);
    EXPECT_FALSE(ProgramViewScene::item(view, "pannerValue")->isVisible());
    // The normal colour is remembered instead of written out, so the last check proves a return to
    // the same colour whatever it is. The comparison with dark red just below makes sure that
    // switching safe on is a visible change.
    const QColor unsafe = indicator->property("indicatorColor").value<QColor>();

    EXPECT_NE(unsafe, ConsoleColors::instance()->darkRed());
    channel(0)->output()->pan()->enableSafe(true);
    EXPECT_EQ(indicator->property("indicatorColor").value<QColor>(), ConsoleColors::instance()->darkRed());
    channel(0)->output()->pan()->enableSafe(false);
    EXPECT_EQ(indicator->property("indicatorColor").value<QColor>(), unsafe);
}

class StereoMeterViewTest : public ConsoleViewFixture
{
protected:
    // The meter facades the visible meters of the group show, left to right, and whether the
    // one-pixel gap is there.
    static std::vector<UserInterface::IMeter*> shownMeters(QQuickItem* view)
    {
        // The result follows the order of the names in the loop, not positions on screen, so
        // expected lists have to put the mono item last. Hidden or missing items are skipped,
        // while a visible meter without a model adds a null entry.
        std::vector<UserInterface::IMeter*> shown;
        for (const char* name : {"leftMeter", "centreMeter", "rightMeter", "monoMeter"}) {
            QQuickItem* meter = ProgramViewScene::item(view, name);
            if (meter && meter->isVisible())
                shown.push_back(meter->property("model").value<UserInterface::IMeter*>());
        }
        return shown;
    }
};

TEST_F(StereoMeterViewTest, MetersFollowTheChannelMode)
{
    QQuickItem* view = unshown(R"(
        StereoMeter {
            objectName: "group"
            height: 100
            model: channels.at(84).output.meter
            mode: channels.at(84).stereoMode
        }
    )");
    ASSERT_NE(view, nullptr);
    Channel* master = channel(kMasterRow);
    auto* lcr = qobject_cast<UserInterface::LcrMeter*>(master->output()->meter());
    ASSERT_NE(lcr, nullptr) << "the master's output meter has a centre";
    QQuickItem* group = ProgramViewScene::item(view, "group");
    QQuickItem* gap = ProgramViewScene::item(view, "monoGap");
    ASSERT_TRUE(group && gap);

    // The mode is set on the facade that the view's mode is bound to, so the same group is
    // rearranged in place for all three modes.
    master->setStereoMode(Channel::LCR);
    EXPECT_EQ(shownMeters(view), (std::vector<UserInterface::IMeter*>{lcr->leftMeter(), lcr->centerMeter(), lcr->rightMeter()}));
    EXPECT_FALSE(gap->isVisible());
    EXPECT_EQ(group->property("spacing").toInt(), ConsoleMetrics::instance()->property("marginExtraSmall").toInt());

    master->setStereoMode(Channel::LRM);
    // In this mode the centre level moves to the mono item behind the right meter. That is why the
    // same centre facade is now third in the list instead of second, set apart by the gap.
    EXPECT_EQ(shownMeters(view), (std::vector<UserInterface::IMeter*>{lcr->leftMeter(), lcr->rightMeter(), lcr->centerMeter()}));
    EXPECT_TRUE(gap->isVisible());
    EXPECT_EQ(gap->width(), 1);
    EXPECT_EQ(group->property("spacing").toInt(), 2);

    master->setStereoMode(Channel::Stereo);
    // The model is still the meter with a centre; the mode alone takes the centre out of view.
    EXPECT_EQ(shownMeters(view), (std::vector<UserInterface::IMeter*>{lcr->leftMeter(), lcr->rightMeter()}));
    EXPECT_FALSE(gap->isVisible());
    EXPECT_EQ(group->property("spacing").toInt(), ConsoleMetrics::instance()->property("marginSmall").toInt());
}

TEST_F(StereoMeterViewTest, AStereoInputShowsItsCoreLevels)
{
    // The mode is given as a plain number instead of being bound to the channel, so two meters are
    // expected whatever mode the channel itself is in.
    QQuickItem* view = unshown(R"(
        StereoMeter {
            objectName: "group"
            height: 100
            model: channels.at(0).output.meter
            mode: 1
        }
    )");
    ASSERT_NE(view, nullptr);
    // Locking the weak pointer keeps the core meter alive while its levels are written and
    // compared.
    std::shared_ptr<KestruneCore::IStereoMeter> core = session.inputs.front()->output()->meter().lock();
    ASSERT_TRUE(core);
    // The two levels differ so that swapped sides would be noticed.
    core->leftMeter()->setValue(120);
    core->rightMeter()->setValue(40);
    const std::vector<UserInterface::IMeter*> shown = shownMeters(view);
    // The size is asserted before the list is indexed, and the null check below guards the calls
    // on its entries.
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_TRUE(shown[0] && shown[1]);
    EXPECT_EQ(shown[0]->value(), 120);
    EXPECT_EQ(shown[1]->value(), 40);
}

} // namespace
