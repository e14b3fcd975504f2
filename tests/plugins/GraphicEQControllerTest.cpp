/*
 * Checks that a GraphicEQController finds an equaliser by its number and passes reads and changes
 * on to it. Most tests use the console's own model and compare the controller's answers with the
 * equalisers themselves; others give it a hand-made list or no model. Calls made in the GUI thread
 * act at once, while changes made from a plugin thread are queued there and run in order once the
 * test waits, even if the controller has ended by then.
 */
#include "plugins/GraphicEQController.h"

#include "core/console/GraphicsEqualiserOscAddressBuilder.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "tests/plugins/EndedObjectStorage.h"
#include "tests/plugins/PluginThread.h"
#include "tests/support/ConnectedConsoleFixture.h"

#include <gtest/gtest.h>

#include <vector>

using Kestrune::Core::GraphicEQController;
using KestruneCore::IGraphicEqualiser;

namespace {

// A model listing whatever equalisers a test gives it, null entries included.
class ListedGraphicEqualisers : public KestruneCore::IGraphicEqualiserModel
{
public:
    // Null can mean an index out of range or a null entry in the list, so a caller has to check
    // the result even for a valid index.
    IGraphicEqualiser* graphicEq(int index) const override
    {
        return index >= 0 && index < graphicEqCount() ? equalisers[std::size_t(index)] : nullptr;
    }
    int graphicEqCount() const override { return static_cast<int>(equalisers.size()); }
    Common::OscAddress address() const override { return Common::OscAddress(QString()); }

    // Borrowed pointers: the list neither owns nor deletes the equalisers.
    std::vector<IGraphicEqualiser*> equalisers;
};

// The console's real sixteen graphic equalisers.
class GraphicEQControllerTest : public ConnectedConsoleFixture
{
protected:
    // Takes a position in the model, whereas the controller's methods take an equaliser number, so
    // the tests convert with equaliserNumber().
    IGraphicEqualiser* equaliser(int index) const { return model->graphicEq(index); }
    float bandGain(int index, std::size_t band) const { return equaliser(index)->bands().at(band)->gain(); }

    KestruneCore::IGraphicEqualiserModel* model = graphicEqualiserModelFactory.createGraphicEqualiserModel(&state, owner);
    GraphicEQController controller{model};
};

TEST_F(GraphicEQControllerTest, AnUnknownNumberReadsAsZerosAndItsRequestsDoNothing)
{
    const quint16 unknown = 999;
    std::vector<bool> enabledBefore;
    for (int index = 0; index < model->graphicEqCount(); ++index)
        enabledBefore.push_back(equaliser(index)->enabled());
    const GraphicEQController::BandGains gains = controller.gainsOf(unknown);
    for (float gain : gains)
        EXPECT_EQ(gain, 0.0f);
    EXPECT_FALSE(controller.isEnabled(unknown));
    EXPECT_EQ(controller.getBandGain(unknown, 3), 0.0f);

    controller.setBandGain(unknown, 3, 6.0f);
    // The opposite of equaliser 0's state, so a request that fell back to the first equaliser
    // would show in the loop below.
    controller.setEnabled(unknown, !enabledBefore[0]);
    controller.flatten(unknown);
    for (int index = 0; index < model->graphicEqCount(); ++index) {
        EXPECT_EQ(bandGain(index, 3), 0.0f);
        EXPECT_EQ(equaliser(index)->enabled(), enabledBefore[std::size_t(index)]);
    }
}

TEST_F(GraphicEQControllerTest, ReadsFollowTheEqualiserWithTheNumber)
{
    IGraphicEqualiser* target = equaliser(4);
    const quint16 number = target->equaliserNumber();
    target->bands().at(0)->setGain(-3.0f);
    // Bands 0 and 31 are the two ends of the 32 bands, so a shifted or shortened copy of the gains
    // would be noticed.
    target->bands().at(31)->setGain(7.5f);
    target->setEnabled(true);
    equaliser(5)->setEnabled(false);

    const GraphicEQController::BandGains gains = controller.gainsOf(number);
    EXPECT_EQ(gains[0], -3.0f);
    EXPECT_EQ(gains[1], 0.0f);
    EXPECT_EQ(gains[31], 7.5f);
    EXPECT_TRUE(controller.isEnabled(number));
    EXPECT_FALSE(controller.isEnabled(equaliser(5)->equaliserNumber()));
    EXPECT_EQ(controller.getBandGain(number, 31), 7.5f);
    // One past the last band.
    EXPECT_EQ(controller.getBandGain(number, 32), 0.0f);
}

TEST_F(GraphicEQControllerTest, RequestsReachTheBandThroughItsLimits)
{
    const quint16 number = equaliser(2)->equaliserNumber();
    // In the GUI thread the change is made before the call returns, so it can be read at once. The
    // 20 is cut to the band's limit of 12, while -5.5 passes unchanged.
    controller.setBandGain(number, 3, 20.0f);
    EXPECT_EQ(bandGain(2, 3), 12.0f);
    controller.setBandGain(number, 4, -5.5f);
    EXPECT_EQ(bandGain(2, 4), -5.5f);

    // One past the last band: nothing changes anywhere.
    controller.setBandGain(number, 32, 6.0f);
    const GraphicEQController::BandGains gains = controller.gainsOf(number);
    for (std::size_t band = 0; band < gains.size(); ++band)
        EXPECT_EQ(gains[band], band == 3 ? 12.0f : band == 4 ? -5.5f : 0.0f) << band;

    equaliser(2)->setEnabled(false);
    controller.setEnabled(number, true);
    EXPECT_TRUE(equaliser(2)->enabled());
    controller.flatten(number);
    for (Kestrune::Core::IGraphicEqualiserBand* band : equaliser(2)->bands())
        EXPECT_EQ(band->gain(), 0.0f);
}

TEST_F(GraphicEQControllerTest, RequestsFromThePluginThreadRunInTheGuiThreadInOrder)
{
    const quint16 number = equaliser(1)->equaliserNumber();
    equaliser(1)->setEnabled(false);
    PluginThread plugins;
    float readBack = -1.0f;
    // The read is answered at once while the writes before it are still queued, so it gives 0 and
    // not -2.
    plugins.run([&] {
        controller.setBandGain(number, 0, 4.0f);
        controller.setBandGain(number, 0, -2.0f);
        controller.setEnabled(number, true);
        readBack = controller.getBandGain(number, 0);
    });
    EXPECT_EQ(readBack, 0.0f);
    EXPECT_FALSE(equaliser(1)->enabled());

    // setEnabled was queued last, so once it shows, both gains have been applied. Ending at -2 and
    // not 4 shows that they ran in order.
    ASSERT_TRUE(waitUntil([this] { return equaliser(1)->enabled(); }));
    EXPECT_EQ(bandGain(1, 0), -2.0f);
}

TEST_F(GraphicEQControllerTest, ARequestQueuedBeforeTheControllerEndsStillRunsWithoutIt)
{
    const quint16 number = equaliser(2)->equaliserNumber();
    equaliser(2)->setEnabled(false);
    EndedObjectStorage<GraphicEQController> storage;
    GraphicEQController* gone = storage.make(model);
    PluginThread plugins;
    plugins.run([&] {
        gone->setBandGain(number, 3, 5.0f);
        gone->setEnabled(number, true);
    });
    // Both requests are still queued here. They have to reach the model without going through the
    // controller, whose bytes are now zero.
    storage.end();

    ASSERT_TRUE(waitUntil([this] { return equaliser(2)->enabled(); }));
    EXPECT_EQ(bandGain(2, 3), 5.0f);
}

TEST_F(GraphicEQControllerTest, NullEntriesAreSkippedAndTheFirstWithTheNumberWins)
{
    const quint16 number = 7;
    // Both equalisers are built with this one builder and so share number 7, which leaves only
    // their order in the list to tell them apart.
    KestruneCore::GraphicsEqualiserOscAddressBuilder builder(Common::OscAddress(QStringLiteral("graphiceq")),
                                                             number, nullptr);
    IGraphicEqualiser* first = graphicEqualiserFactory.createGraphicEqualiser(&state, &builder, owner);
    IGraphicEqualiser* second = graphicEqualiserFactory.createGraphicEqualiser(&state, &builder, owner);
    ListedGraphicEqualisers listed;
    // The leading null must be stepped over to reach the first equaliser. The search for number 8
    // passes both equalisers and the null at the end, then reads as not enabled.
    listed.equalisers = {nullptr, first, second, nullptr};
    GraphicEQController listedController{&listed};

    first->bands().at(0)->setGain(1.0f);
    second->bands().at(0)->setGain(2.0f);
    first->setEnabled(false);
    second->setEnabled(false);
    EXPECT_EQ(listedController.getBandGain(number, 0), 1.0f);
    EXPECT_EQ(listedController.gainsOf(number)[0], 1.0f);
    listedController.setEnabled(number, true);
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_FALSE(listedController.isEnabled(8));
}

TEST_F(GraphicEQControllerTest, WithoutAModelEverythingReadsAsZero)
{
    GraphicEQController empty{nullptr};
    EXPECT_FALSE(empty.isEnabled(0));
    EXPECT_EQ(empty.getBandGain(0, 0), 0.0f);
    EXPECT_EQ(empty.gainsOf(0)[0], 0.0f);
    // With no model there is no state to compare, so these two calls pass simply by returning.
    empty.setEnabled(0, true);
    empty.flatten(0);
}

TEST_F(GraphicEQControllerTest, AnswersToItsInterfaceName)
{
    QObject* object = &controller;
    // The name lookup must give the address of the interface part itself, because the cast from an
    // untyped pointer adjusts nothing.
    EXPECT_EQ(static_cast<Kestrune::IGraphicEQController*>(object->qt_metacast("IGraphicEQController")),
              static_cast<Kestrune::IGraphicEQController*>(&controller));
}

} // namespace
