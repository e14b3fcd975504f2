/*
 * Shows two member lists over one shared model, one plain and one with gain bars, and checks which
 * rows take up room as members are enabled, disabled and given a gain. Each model row holds a
 * pointer to a property map, so a test changes the map and the lists follow without the model
 * itself being touched. Rows of disabled members still exist as items but have no height, which is
 * why the checks filter on height.
 */
#include "tests/support/ui/ConsoleViewFixture.h"

#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Member lists over a model of members the test changes: each row's "modeldata" carries
// the member's name, whether it is enabled and its gain, as the bus member models do.
class AuxChannelMemberListTest : public ConsoleViewFixture
{
protected:
    // Delegates reach this role by the name given in SetUp; the number itself matters only between
    // the name table and setData.
    static constexpr int ModelDataRole = Qt::UserRole + 1;

    void SetUp() override
    {
        model.setItemRoleNames({{ModelDataRole, QByteArrayLiteral("modeldata")}});
        for (int row = 0; row < 4; ++row) {
            // The model is the parent and deletes the maps; the members list merely points at
            // them, so it must not be used after the model is gone.
            auto* member = new QQmlPropertyMap(&model);
            member->insert(QStringLiteral("name"), QStringLiteral("Input %1").arg(row + 1));
            member->insert(QStringLiteral("enabled"), false);
            member->insert(QStringLiteral("gain"), -150.0);
            members << member;
            auto* item = new QStandardItem;
            // Stored as a QObject pointer so that QML can bind to the map's keys and see later
            // changes to them.
            item->setData(QVariant::fromValue<QObject*>(member), ModelDataRole);
            model.appendRow(item);
        }
    }

    // Inserting under a key that already exists replaces its value and updates the bindings on it.
    // The short wait lets the lists lay their rows out again before heights are read.
    void setMember(int row, const char* key, const QVariant& value)
    {
        members.at(row)->insert(QLatin1String(key), value);
        QTest::qWait(20);
    }

    // The rows that take room, by name.
    static QStringList shownRows(QQuickItem* root)
    {
        QStringList names;
        for (QQuickItem* row : ControlScene::itemsNamed(root, QStringLiteral("memberRow"))) {
            if (row->height() > 0 && row->isVisible())
                names << textOf(ProgramViewScene::item(row, "memberName"));
        }
        return names;
    }

    QStandardItemModel model;
    QList<QQmlPropertyMap*> members;
};

TEST_F(AuxChannelMemberListTest, OnlyEnabledMembersTakeRoomAndGainBarsOnlyWhenAsked)
{
    // Built by hand because the model has to be a context property before the QML is loaded. The
    // fixture's own preparation runs first and the model is added to it.
    auto view = std::make_unique<ControlScene>("Item { width: 160; height: 600\n"
                      "AuxChannelMemberList { objectName: \"plain\"; width: 80; height: 600; model: memberModel }\n"
                      "AuxChannelMemberList { objectName: \"bars\"; x: 80; width: 80; height: 600;"
                      " showGainIndicator: true; model: memberModel } }",
        [this](ControlsTestEngine& engine) {
            prepare()(engine);
            engine.rootContext()->setContextProperty(QStringLiteral("memberModel"), &model);
        },
        QSize(160, 600));
    ASSERT_TRUE(view->isReady());
    QQuickItem* plain = view->item("plain");
    QQuickItem* bars = view->item("bars");
    EXPECT_TRUE(shownRows(plain).isEmpty());

    setMember(0, "enabled", true);
    setMember(2, "enabled", true);
    EXPECT_EQ(shownRows(plain), (QStringList{QStringLiteral("Input 1"), QStringLiteral("Input 3")}));
    for (QQuickItem* row : ControlScene::itemsNamed(plain, QStringLiteral("memberRow"))) {
        if (row->height() > 0) {
            EXPECT_EQ(row->height(), 24);
            EXPECT_FALSE(ProgramViewScene::item(row, "memberGain")->isVisible());
        }
    }

    setMember(2, "gain", -7.0);
    // Without this flag the loop would pass when no row matched, as its checks sit inside the
    // condition.
    bool sawGain = false;
    for (QQuickItem* row : ControlScene::itemsNamed(bars, QStringLiteral("memberRow"))) {
        if (row->height() > 0 && textOf(ProgramViewScene::item(row, "memberName")) == QStringLiteral("Input 3")) {
            EXPECT_GT(row->height(), 24);
            EXPECT_TRUE(ProgramViewScene::item(row, "memberGain")->isVisible());
            EXPECT_DOUBLE_EQ(ProgramViewScene::item(row, "memberGain")->property("value").toDouble(), -7.0);
            sawGain = true;
        }
    }
    EXPECT_TRUE(sawGain);

    // Input 3 remains, which shows that a row gives its room back without disturbing the others.
    setMember(0, "enabled", false);
    EXPECT_EQ(shownRows(plain), QStringList{QStringLiteral("Input 3")});
}

} // namespace
