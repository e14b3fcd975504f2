/*
 * Exercises Route and the two list models that show routes, RoutingModel and
 * OverwritingRouteModel, as bare objects without a console behind them. Each test attaches a
 * signal log or spy before it changes anything, then reads the results back through properties,
 * roles and accessors. In the model tests the routes belong to a separate parent object, so
 * clearing a model can be checked against routes that must live on.
 */
#include "tests/support/SignalLog.h"
#include "tests/support/ui/ModelChecker.h"
#include "ui/routing/OverwritingRouteModel.h"
#include "ui/routing/Route.h"
#include "ui/routing/RoutingModel.h"
#include "ui/strip/Channel.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::UI::OverwritingRouteModel;
using Kestrune::UI::Route;
using Kestrune::UI::RoutingModel;
using Type = Kestrune::UI::RouteSelectionTypeClass;
using Mode = Kestrune::UI::RouteSelectionModeClass;

namespace {

TEST(RouteTest, StartsEmptyAndSignalsOnlyChanges)
{
    Route route;
    EXPECT_EQ(route.routeType(), Type::NoRoute);
    EXPECT_EQ(route.selectionMode(), Mode::SelectSender);
    EXPECT_EQ(route.channel(), nullptr);
    EXPECT_EQ(route.channelSocket(), nullptr);
    EXPECT_EQ(route.socketSelection(), nullptr);

    UserInterface::Channel channel(nullptr);
    SignalLog log(&route);
    // The second pass repeats the same values, so a setter that signals without a change would add
    // a name twice. The two null setters match the starting values and must stay silent even in
    // the first pass.
    for (int twice = 0; twice < 2; ++twice) {
        route.setChannel(&channel);
        route.setRouteType(Type::PostInsertReturnRoute);
        route.setSelectionMode(Mode::SelectReceiver);
        route.setSocketSelection(nullptr);
        route.setChannelSocket(nullptr);
    }
    EXPECT_EQ(log.names, (QStringList{"channelChanged", "routeTypeChanged", "selectionModeChanged"}));
    // The property system hands the enum over as its integer, and PostInsertReturnRoute is 8.
    EXPECT_EQ(route.property("routeType").toInt(), 8);
    // The program's modules make strips known to the meta-type system before any scene loads.
    qRegisterMetaType<UserInterface::Channel*>("UserInterface::Channel*");
    EXPECT_EQ(route.property("channel").value<UserInterface::Channel*>(), &channel);
}

TEST(RoutingModelTest, ListsRoutesWithoutOwningThem)
{
    QObject parent;
    auto* first = new Route(&parent);
    // A QPointer turns null when its object is deleted, which is how the check after clear() can
    // tell whether the model deleted the route.
    QPointer<Route> second = new Route(&parent);
    RoutingModel model;
    // Every role, the standard ones included, gives the route.
    ModelChecker checker(&model, ModelChecker::RoleTypes::Free);
    // 257 is Qt::UserRole + 1, the first number after those Qt keeps for itself.
    EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "route"}}));

    QSignalSpy inserted(&model, &RoutingModel::rowsInserted);
    model.addRoute(first);
    model.addRoute(second);
    ASSERT_EQ(inserted.count(), 2);
    // Argument 1 of rowsInserted is the first new row, so the second route went in at row 1,
    // behind the first.
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    // Any role gives the route.
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).value<Route*>(), second);
    EXPECT_EQ(model.data(model.index(0), 257).value<Route*>(), first);
    EXPECT_FALSE(model.data(QModelIndex(), 257).isValid());
    EXPECT_EQ(model.itemAt(0), first);
    // Two routes fill rows 0 and 1, so 2 is the first row past the end.
    EXPECT_EQ(model.itemAt(2), nullptr);
    EXPECT_EQ(model.itemAt(-1), nullptr);

    QSignalSpy reset(&model, &RoutingModel::modelReset);
    model.clear();
    // Clearing two routes counts as one model reset.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(second->parent(), &parent);
}

TEST(OverwritingRouteModelTest, CountsItsRoutesAndNamesTheirSides)
{
    QObject parent;
    auto* route = new Route(&parent);
    OverwritingRouteModel model;
    ModelChecker checker(&model);
    EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "route"}, {258, "sender"}, {259, "receiver"}}));

    QSignalSpy count(&model, &OverwritingRouteModel::countChanged);
    model.addRoute(route);
    EXPECT_EQ(model.property("count").toInt(), 1);
    EXPECT_EQ(model.data(model.index(0), 257).value<Route*>(), route);
    // A route without sockets has neither side.
    EXPECT_TRUE(model.data(model.index(0), 258).isValid());
    // The variant itself is valid but holds a null pointer, which differs from the invalid variant
    // given for a role or row the model does not have.
    EXPECT_EQ(model.data(model.index(0), 258).value<QObject*>(), nullptr);
    EXPECT_EQ(model.data(model.index(0), 259).value<QObject*>(), nullptr);
    // Unlike RoutingModel, this model answers the display role with an invalid variant.
    EXPECT_FALSE(model.data(model.index(0), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 0), 257).isValid());
    model.clear();
    EXPECT_EQ(model.count(), 0);
    // One signal comes from addRoute() and one from clear().
    EXPECT_EQ(count.count(), 2);
}

} // namespace
