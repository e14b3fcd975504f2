/*
 * Checks the list model that offers UI plug-ins to QML, and the wrapper that gives a core plug-in
 * a simple UI. The model finds its plug-in list through the resolver, so a test fills or withdraws
 * that list before it makes the model, then reads rows by role number. The wrapper is tested
 * alone: writes to its view model are followed into a recording console interface.
 */
#include "plugins/ui/PluginListModel.h"

#include "plugins/ui/SimpleCorePluginUiWrapper.h"

#include "tests/plugins/ui/ResolvedPluginList.h"
#include "tests/support/FakeUiPlugin.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingConsoleUiInterface.h"
#include "tests/support/ui/ModelChecker.h"

#include <QColor>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::UI::PluginInfo;
using Kestrune::UI::PluginListModel;

namespace {

// The resolver offers the test's plug-in list for as long as the fixture lives.
class PluginListModelTest : public ::testing::Test
{
protected:
    ResolvedPluginList resolved;
    FakeUiPluginManager& manager = resolved.manager;
};

TEST_F(PluginListModelTest, EachRoleAsksTheRowsPluginAgain)
{
    FakeUiPlugin plugin;
    plugin.pluginName = "Mixer link";
    plugin.pluginDescription = "Talks to the rack";
    plugin.pluginColor = QColor(10, 20, 30);
    plugin.pluginViewHeader = "Link";
    plugin.pluginViewUrl = "qrc:/LinkView.qml";
    plugin.pluginIconUrl = "img/link";
    manager.entries = {PluginInfo("/plugins/link", &plugin)};
    PluginListModel model;
    // Watches the model while the test reads it; this test asks for free role types because the
    // roles return text, a colour, a flag and an object.
    ModelChecker checker(&model, ModelChecker::RoleTypes::Free);

    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.property("count").toInt(), 1);
    const QHash<int, QByteArray> roles = model.roleNames();
    // The numbers are written out because they are what the model answers to: 257 is Qt::UserRole
    // (256) plus 1, and the eight roles run without a gap to 264.
    const std::vector<std::pair<int, QByteArray>> names{
        {257, "pluginName"},    {258, "pluginViewHeader"}, {259, "pluginDescription"}, {260, "pluginColor"},
        {261, "pluginProvidesView"}, {262, "pluginViewUrl"}, {263, "pluginIconUrl"},     {264, "pluginModel"}};
    EXPECT_EQ(roles.size(), 8);
    for (const auto& [role, name] : names)
        EXPECT_EQ(roles.value(role), name) << role;

    const QModelIndex row = model.index(0);
    EXPECT_EQ(row.data(257).toString(), "Mixer link");
    EXPECT_EQ(row.data(258).toString(), "Link");
    EXPECT_EQ(row.data(259).toString(), "Talks to the rack");
    // The type is checked before the value, since a colour name in a string would also convert to
    // a QColor.
    EXPECT_EQ(row.data(260).userType(), QMetaType::QColor);
    EXPECT_EQ(row.data(260).value<QColor>(), QColor(10, 20, 30));
    EXPECT_EQ(row.data(261), QVariant(true));
    EXPECT_EQ(row.data(262).toString(), "qrc:/LinkView.qml");
    EXPECT_EQ(row.data(263).toString(), "img/link");
    EXPECT_EQ(row.data(264).value<QObject*>(), &plugin.model);
    // 256 and 265 are the direct neighbours of the range 257 to 264, so a limit that is off by one
    // shows here.
    for (const int other : {int(Qt::DisplayRole), 256, 265})
        EXPECT_FALSE(row.data(other).isValid()) << other;

    // Nothing is copied: a changed plug-in shows at once.
    plugin.pluginName = "Renamed";
    EXPECT_EQ(row.data(257).toString(), "Renamed");
}

TEST_F(PluginListModelTest, ARecordWithoutPluginGivesNothingAndAWarning)
{
    FakeUiPlugin plugin;
    // The two records are incomplete in opposite ways: the first has a folder but no plug-in, the
    // second a plug-in but no folder.
    manager.entries = {PluginInfo("/plugins/broken", nullptr), PluginInfo(QString(), &plugin)};
    PluginListModel model;
    ASSERT_EQ(model.rowCount(), 2);
    LogCapture log;
    // Each of the eight reads gives an invalid value and one warning, which makes the count of
    // eight below.
    for (int role = 257; role <= 264; ++role)
        EXPECT_FALSE(model.index(0).data(role).isValid()) << role;
    const QStringList warnings = log.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 8);
    EXPECT_EQ(warnings.front(), "virtual QVariant Kestrune::UI::PluginListModel::data(const QModelIndex &, int) const "
                                "Couldn't get plugin object!");
    // A missing folder does no harm: the row answers with the name a FakeUiPlugin has when the
    // test sets none.
    EXPECT_EQ(model.index(1).data(257).toString(), "Fake");
}

TEST_F(PluginListModelTest, WithoutAManagerTheModelIsEmptyAndStaysValid)
{
    // Has to come before the model is made, so that the model finds no list at all.
    ResolvedPluginList::withdraw();
    PluginListModel model;
    ModelChecker checker(&model);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.property("count").toInt(), 0);
    EXPECT_FALSE(model.index(0).isValid());
    EXPECT_EQ(model.roleNames().size(), 8);
}

TEST(SimpleCorePluginUiWrapperTest, ShowsTheCorePluginAndSwitchesItThroughOneKeptViewModel)
{
    auto console = std::make_shared<RecordingConsoleUiInterface>();
    Kestrune::UI::SimpleCorePluginUiWrapper wrapper(9, "Q", "Quiet", "Q Preferences", console);
    EXPECT_EQ(wrapper.name(), "Q");
    EXPECT_EQ(wrapper.description(), "Quiet");
    EXPECT_EQ(wrapper.viewHeader(), "Q Preferences");
    EXPECT_EQ(wrapper.color(), QColor(Qt::white));
    EXPECT_EQ(wrapper.viewUrl(), "SimplePlugin.qml");
    EXPECT_EQ(wrapper.iconUrl(), "img/mainmenu/diagnostics");
    EXPECT_EQ(wrapper.layout(), nullptr);
    wrapper.receiveDataFromCore("ignored");

    QObject* model = wrapper.viewModel();
    ASSERT_NE(model, nullptr);
    // Asking again gives the same object, so a view and the test see one state.
    EXPECT_EQ(wrapper.viewModel(), model);
    EXPECT_EQ(model->parent(), nullptr);
    EXPECT_TRUE(model->property("enabled").toBool());

    // Every write reaches the core plug-in and is announced, also when nothing changed.
    QSignalSpy changed(model, SIGNAL(enabledChanged()));
    // The second false repeats the value already set. It must still count, so three writes give
    // three signals and three calls.
    for (const bool value : {false, false, true}) {
        ASSERT_TRUE(model->setProperty("enabled", value));
        EXPECT_EQ(model->property("enabled").toBool(), value);
    }
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(console->calls, (QStringList{"enable 9 0", "enable 9 0", "enable 9 1"}));
    // Switching goes through the enable call alone; no data is sent to the core plug-in for it.
    EXPECT_TRUE(console->calls.filter("send").isEmpty());
}

} // namespace
