#include "tests/support/ui/ConsoleViewFixture.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/strip/BusChannel.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/FilteredChannelBusSends.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

class AuxChannelMemberListTest : public ConsoleViewFixture
{
protected:
    // The send of an input channel to a bus, or nullptr.
    UserInterface::ChannelBusSend* sendTo(int input, quint16 busId) const
    {
        UserInterface::FilteredChannelBusSends* sends = channel(input)->sends()->auxSends();
        for (int row = 0; row < sends->count(); ++row) {
            if (sends->sendAt(row)->busId() == busId)
                return sends->sendAt(row);
        }
        return nullptr;
    }

    // The rows that take room, by name.
    static QStringList shownRows(QQuickItem* root)
    {
        QStringList names;
        for (QQuickItem* row : ControlScene::itemsNamed(root, QStringLiteral("memberRow"))) {
            if (row->height() > 0)
                names << textOf(ProgramViewScene::item(row, "memberName"));
        }
        return names;
    }
};

TEST_F(AuxChannelMemberListTest, OnlyEnabledMembersTakeRoomAndGainBarsOnlyWhenAsked)
{
    auto* aux = qobject_cast<UserInterface::BusChannel*>(firstOfType(KestruneTypes::StripTypeAux));
    ASSERT_NE(aux, nullptr);
    for (int input = 0; input < 3; ++input) {
        ASSERT_NE(sendTo(input, aux->busId()), nullptr);
        sendTo(input, aux->busId())->setEnabled(false);
    }
    int row = 0;
    while (channel(row) != aux)
        ++row;
    auto view = scene(QByteArray("Item { width: 160; height: 600\n"
                                 "AuxChannelMemberList { objectName: \"plain\"; width: 80; height: 600; model: channels.at(")
                          + QByteArray::number(row) + ").members }\n"
                          "AuxChannelMemberList { objectName: \"bars\"; x: 80; width: 80; height: 600; showGainIndicator: true; model: channels.at("
                          + QByteArray::number(row) + ").members } }",
                      QSize(160, 600));
    ASSERT_TRUE(view->isReady());
    QQuickItem* plain = view->item("plain");
    QQuickItem* bars = view->item("bars");
    EXPECT_TRUE(shownRows(plain).isEmpty());

    sendTo(0, aux->busId())->setEnabled(true);
    sendTo(2, aux->busId())->setEnabled(true);
    EXPECT_EQ(shownRows(plain), (QStringList{channel(0)->name(), channel(2)->name()}));
    for (QQuickItem* item : ControlScene::itemsNamed(plain, QStringLiteral("memberRow"))) {
        if (item->height() > 0) {
            EXPECT_EQ(item->height(), 24);
            EXPECT_FALSE(ProgramViewScene::item(item, "memberGain")->isVisible());
        }
    }

    sendTo(2, aux->busId())->setGain(-7.0f);
    bool sawGain = false;
    for (QQuickItem* item : ControlScene::itemsNamed(bars, QStringLiteral("memberRow"))) {
        if (item->height() > 0 && textOf(ProgramViewScene::item(item, "memberName")) == channel(2)->name()) {
            EXPECT_TRUE(ProgramViewScene::item(item, "memberGain")->isVisible());
            EXPECT_DOUBLE_EQ(ProgramViewScene::item(item, "memberGain")->property("value").toDouble(), -7.0);
            sawGain = true;
        }
    }
    EXPECT_TRUE(sawGain);

    sendTo(0, aux->busId())->setEnabled(false);
    EXPECT_EQ(shownRows(plain), QStringList{channel(2)->name()});
}

} // namespace
