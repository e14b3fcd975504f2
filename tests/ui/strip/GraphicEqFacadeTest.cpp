/*
 * Exercises the graphic equaliser facades: the model with one item per core equaliser, the band
 * model inside each item, and the item's own controls and gang membership. Gains are written
 * through a band facade and read back from the core band, so a value kept just in the interface
 * would fail. With two items in one gang, a write to one also shows how the change spreads to the
 * other. Signal counts fix how often and for which rows and roles a view is told to refresh.
 */
#include "core/processing/IGraphicEqualiserBand.h"
#include "tests/support/ui/ModelChecker.h"
#include "tests/ui/strip/StripGangFixture.h"
#include "ui/strip/Gang.h"
#include "ui/strip/GraphicEqBand.h"
#include "ui/strip/GraphicEqItem.h"
#include "ui/strip/GraphicEqModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using UserInterface::GraphicEqBand;
using UserInterface::GraphicEqBandModel;
using UserInterface::GraphicEqItem;
using UserInterface::IGraphicEqBand;

namespace {

// Adds a short way to the core band behind an item, so a check can bypass the facades.
class GraphicEqFacadeTest : public StripGangFixture
{
protected:
    // Goes through the item's target rather than its band model, so the result does not depend on
    // the code under test. An index past the end is not expected here.
    static Kestrune::Core::IGraphicEqualiserBand* coreBand(GraphicEqItem* item, std::size_t band)
    {
        return item->target()->bands().at(band);
    }
};

TEST_F(GraphicEqFacadeTest, TheModelFactoryBuildsOneItemPerEqualiserWithItsBandsMetersAndSockets)
{
    // The model and its items are given the same owner, as the parent check in the loop confirms.
    UserInterface::GraphicEqModel* model = modelFactory.createGraphicEqModelFor(equaliserModel(), owner);
    ModelChecker checker(model, ModelChecker::RoleTypes::Free);
    ASSERT_EQ(model->count(), equaliserModel()->graphicEqCount());
    // Requires at least two equalisers, so the loop cannot pass on an empty model and a mix-up
    // between rows would be noticed.
    ASSERT_GT(model->count(), 1);
    EXPECT_EQ(model->roleNames().value(Qt::UserRole + 1), QByteArrayLiteral("modelData"));
    EXPECT_EQ(model->itemAt(model->count()), nullptr);
    EXPECT_EQ(model->itemAt(-1), nullptr);
    EXPECT_FALSE(model->data(model->index(0), Qt::DisplayRole).isValid());

    for (int row = 0; row < model->count(); ++row) {
        // The cast gives null if the row holds another kind of object, and the fatal check then
        // stops before the item is used.
        auto* item = qobject_cast<GraphicEqItem*>(model->itemAt(row));
        ASSERT_NE(item, nullptr);
        // The role hands out the interface pointer type, which is the type to ask for; it must be
        // the same object that itemAt() returns.
        EXPECT_EQ(model->data(model->index(row), Qt::UserRole + 1).value<UserInterface::IGraphicEqItem*>(), item);
        EXPECT_EQ(item->target(), equaliserModel()->graphicEq(row));
        EXPECT_EQ(item->bands()->rowCount(), 32);
        EXPECT_NE(item->inputMeter(), nullptr);
        EXPECT_NE(item->outputMeter(), nullptr);
        EXPECT_NE(item->audioInput(), nullptr);
        EXPECT_NE(item->audioOutput(), nullptr);
        EXPECT_EQ(item->parent(), owner);
    }
}

TEST_F(GraphicEqFacadeTest, ABandGainChangeIsAnnouncedForItsOwnRowAndTheGainRoleOnly)
{
    GraphicEqItem* item = equaliserItem(0);
    GraphicEqBandModel* bands = item->bands();
    ModelChecker checker(bands, ModelChecker::RoleTypes::Free);
    // The three roles run from 257 to 259, so 260 is the first unknown one and must give an
    // invalid variant.
    EXPECT_EQ(bands->roleNames(), (QHash<int, QByteArray>{{257, "gain"}, {258, "frequency"}, {259, "band"}}));
    IGraphicEqBand* band = bands->itemAt(5);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(bands->itemAt(32), nullptr);
    EXPECT_EQ(bands->itemAt(-1), nullptr);
    EXPECT_EQ(bands->data(bands->index(5), 259).value<IGraphicEqBand*>(), band);
    EXPECT_FLOAT_EQ(bands->data(bands->index(5), 258).toFloat(), coreBand(item, 5)->frequency());
    EXPECT_FALSE(bands->data(bands->index(5), 260).isValid());

    // Both spies start before the write, one on the band and one on the model, because a single
    // setGain() has to be announced at both levels.
    QSignalSpy bandGain(band, &IGraphicEqBand::gainChanged);
    QSignalSpy rows(bands, &QAbstractItemModel::dataChanged);
    band->setGain(-4.5f);
    EXPECT_FLOAT_EQ(coreBand(item, 5)->gain(), -4.5f);
    EXPECT_FLOAT_EQ(bands->data(bands->index(5), 257).toFloat(), -4.5f);
    EXPECT_EQ(bandGain.count(), 1);
    // A fatal check, since the lines below read the first recorded signal.
    ASSERT_EQ(rows.count(), 1);
    // The arguments of dataChanged are the first index, the last index and the roles. Row 5 at
    // both ends means one row, and the single role 257 spares a view from refreshing frequency and
    // band.
    EXPECT_EQ(rows[0][0].toModelIndex().row(), 5);
    EXPECT_EQ(rows[0][1].toModelIndex().row(), 5);
    EXPECT_EQ(rows[0][2].value<QVector<int>>(), QVector<int>{257});
}

TEST_F(GraphicEqFacadeTest, AnExcludedBandMovesAloneWhileTheRestOfTheGangFollows)
{
    GraphicEqItem* first = equaliserItem(0);
    GraphicEqItem* second = equaliserItem(1);
    std::unique_ptr<UserInterface::IGang> gang(new UserInterface::GraphicEqGang(
        manager.createGangForGraphicEqualiser(QStringLiteral("#ade96d"))));
    ASSERT_TRUE(first->assignToGang(gang.get()));
    ASSERT_TRUE(second->assignToGang(gang.get()));

    auto* band = qobject_cast<GraphicEqBand*>(first->bands()->itemAt(3));
    // The fader stays touched from here on, so all three gain writes below are made in the same
    // state.
    band->onFaderTouched(true);
    band->setGain(-3.0f);
    EXPECT_FLOAT_EQ(coreBand(second, 3)->gain(), -3.0f);

    // While excluded, the first item moves from -3 to -6 and the second stays at -3, which leaves
    // a gap of 3 dB between them.
    band->setExcludeFromGang(true);
    band->setGain(-6.0f);
    EXPECT_FLOAT_EQ(coreBand(first, 3)->gain(), -6.0f);
    EXPECT_FLOAT_EQ(coreBand(second, 3)->gain(), -3.0f);

    // The gang follows by the change, not to the value.
    band->setExcludeFromGang(false);
    // The first item goes from -6 to -1, a change of +5, so the second goes from -3 to +2. Copying
    // the value would have given -1.
    band->setGain(-1.0f);
    EXPECT_FLOAT_EQ(coreBand(second, 3)->gain(), 2.0f);
}

TEST_F(GraphicEqFacadeTest, AnItemShowsItsGangAndAnnouncesEachJoinAndLeave)
{
    GraphicEqItem* item = equaliserItem(0);
    EXPECT_FALSE(item->belongsToGang());
    EXPECT_EQ(item->gangId(), 0u);
    EXPECT_EQ(item->gangColor(), QColor(Qt::transparent));
    EXPECT_EQ(item->currentGang(), nullptr);

    // The spies are set after the reads of the ungrouped state and before the join, so they count
    // one join and one leave.
    QSignalSpy belongs(item, &UserInterface::IGraphicEqItem::belongsToGangChanged);
    QSignalSpy colour(item, &UserInterface::IGraphicEqItem::gangColorChanged);
    QSignalSpy id(item, &UserInterface::IGraphicEqItem::gangIdChanged);
    auto coreGang = manager.createGangForGraphicEqualiser(QStringLiteral("#ade96d"));
    UserInterface::GraphicEqGang gang(coreGang);
    EXPECT_TRUE(item->assignToGang(&gang));
    EXPECT_TRUE(item->belongsToGang());
    EXPECT_EQ(item->gangId(), gang.id());
    EXPECT_EQ(item->gangColor(), QColor(QStringLiteral("#ade96d")));
    // Returns a fresh handle without a parent, which the caller must delete. It is therefore
    // compared by value with the gang on the stack, as the two addresses differ.
    std::unique_ptr<UserInterface::IGang> current(item->currentGang());
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(*current == gang);
    EXPECT_EQ(current->parent(), nullptr);

    // The answer is false although the item leaves, so success is read from belongsToGang(). Join
    // plus leave makes 2 for each of the three signals.
    EXPECT_FALSE(item->removeFromGang());
    EXPECT_FALSE(item->belongsToGang());
    EXPECT_EQ(belongs.count(), 2);
    EXPECT_EQ(colour.count(), 2);
    EXPECT_EQ(id.count(), 2);
    EXPECT_FALSE(item->assignToGang(nullptr));
}

TEST_F(GraphicEqFacadeTest, ItemControlsReachTheCoreAndCopyTakesOnlyAnotherItem)
{
    GraphicEqItem* item = equaliserItem(0);
    GraphicEqItem* source = equaliserItem(1);
    QSignalSpy trim(item, &UserInterface::IGraphicEqItem::outputTrimChanged);
    QSignalSpy enabled(item, &UserInterface::IGraphicEqItem::enabledChanged);
    QSignalSpy safe(item, &UserInterface::IGraphicEqItem::safeEnabledChanged);
    item->setOutputTrim(-2.0f);
    // Inverting the present state guarantees a change whatever the item started with, so exactly
    // one signal is due.
    item->setEnabled(!item->enabled());
    item->enableSafe(true);
    EXPECT_FLOAT_EQ(item->target()->outputTrim(), -2.0f);
    EXPECT_TRUE(item->safeEnabled());
    EXPECT_EQ(trim.count(), 1);
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(safe.count(), 1);

    // Band 0 is raised first, since flatten() on a band already at 0 would prove nothing.
    item->bands()->itemAt(0)->setGain(5.0f);
    item->flatten();
    EXPECT_FLOAT_EQ(coreBand(item, 0)->gain(), 0.0f);

    source->setOutputTrim(3.0f);
    source->bands()->itemAt(7)->setGain(-8.0f);
    // A plain QObject is accepted by the parameter type but is no equaliser item, so the copy must
    // refuse it, as it does null, and leave the trim at -2.
    QObject other;
    EXPECT_FALSE(item->copyFrom(&other));
    EXPECT_FALSE(item->copyFrom(nullptr));
    EXPECT_FLOAT_EQ(item->outputTrim(), -2.0f);
    // The copy brings over both the trim, from -2 to 3, and the band gains, seen in the -8 on band
    // 7.
    EXPECT_TRUE(item->copyFrom(source));
    EXPECT_FLOAT_EQ(item->outputTrim(), 3.0f);
    EXPECT_FLOAT_EQ(coreBand(item, 7)->gain(), -8.0f);
}

} // namespace
