/*
 * Drives the rename dialog as a user would, with key presses and clicks in a real window, and
 * checks the channel names, the console's selection and how the dialog closes. The selection links
 * the two sides: the dialog shows whichever channel is selected, and stepping to a neighbour moves
 * the selection. Tests lay out the banks first, then open the dialog, because the neighbours come
 * from the banks.
 */
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/views/ChannelViewFixture.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Channel.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using UserInterface::Channel;

// The rename dialog over two banks: bank 0 holds inputs 1 to 3, bank 1 inputs 11 and 12.
class ChannelNameInputDialogTest : public ChannelViewFixture
{
protected:
    void layOut()
    {
        // Indexes count from zero, so 10 and 11 are inputs 11 and 12. The gap in the numbers shows
        // that stepping follows the banks: after index 2 comes 10, not 3.
        addBankWith(0, {0, 1, 2});
        addBankWith(1, {10, 11});
    }

    std::unique_ptr<ProgramViewScene> showDialog(Channel* selected)
    {
        // Selected before the view loads, so the dialog opens on this channel.
        viewConsole->selectChannel(selected);
        auto scene = showView("ChannelNameInputDialog.qml", {{"visible", true},
                                                            {"title", QStringLiteral("Rename Channel")},
                                                            {"text", QStringLiteral("Set new channel name")}});
        if (scene->isReady()) {
            // Focus and key handling need an active window. A view that failed to load skips this
            // and is still returned, so each test asserts isReady() itself.
            scene->view().requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&scene->view()));
        }
        return scene;
    }

    static QQuickItem* field(ProgramViewScene& scene) { return scene.item("channelNameField"); }
    static QString selectedText(ProgramViewScene& scene) { return field(scene)->property("selectedText").toString(); }
    void key(ProgramViewScene& scene, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&scene.view(), key, modifiers);
    }
    void type(ProgramViewScene& scene, const char* text)
    {
        // Sends one key press per character, so the field's validator and length limit act as they
        // do for a user.
        for (const char* c = text; *c; ++c)
            QTest::keyClick(&scene.view(), *c);
    }
    Channel* selection() const { return viewConsole->currentSelection(); }
};

TEST_F(ChannelNameInputDialogTest, ShowsTheChannelWithItsNameSelectedAndItsNeighbours)
{
    layOut();
    auto scene = showDialog(channel(1));
    ASSERT_TRUE(scene->isReady());
    const QString name = channel(1)->name();
    EXPECT_EQ(textOf(scene->item("channelNameHeading")), QStringLiteral("Rename channel '%1'").arg(name));
    EXPECT_EQ(textOf(scene->item("channelNameRequest")), QStringLiteral("Set new channel name"));
    EXPECT_EQ(textOf(scene->item("channelNameHint")), QStringLiteral("Press Tab key to select next channel"));
    EXPECT_EQ(field(*scene)->property("text").toString(), name);
    EXPECT_EQ(selectedText(*scene), name);
    EXPECT_TRUE(field(*scene)->hasActiveFocus());
    EXPECT_EQ(field(*scene)->property("maximumLength").toInt(), 18);

    QQuickItem* previous = scene->item("previousChannelButton");
    QQuickItem* next = scene->item("nextChannelButton");
    EXPECT_TRUE(previous->isVisible());
    EXPECT_EQ(textOf(previous), channel(0)->name());
    EXPECT_EQ(textOf(next), channel(2)->name());
    EXPECT_EQ(colorOf(next), ConsoleColors::instance()->channelColor(KestruneTypes::StripTypeInput));

    // Done only for text the validator takes.
    QQuickItem* done = scene->item("channelNameDone");
    EXPECT_TRUE(done->property("enabled").toBool());
    // The whole name is selected, so a single Backspace empties the field.
    key(*scene, Qt::Key_Backspace);
    EXPECT_EQ(field(*scene)->property("text").toString(), QString());
    EXPECT_FALSE(done->property("enabled").toBool());
    key(*scene, Qt::Key_Return);
    EXPECT_EQ(channel(1)->name(), name) << "Enter takes nothing the field refuses";
    // Spaces alone are refused just like an empty field.
    type(*scene, "   ");
    EXPECT_FALSE(done->property("enabled").toBool());

    // It follows the console's selection.
    viewConsole->selectChannel(channel(10));
    EXPECT_EQ(selectedText(*scene), channel(10)->name());
    // Index 10 is the first channel of bank 1, so its previous neighbour is the last one of bank
    // 0.
    EXPECT_EQ(textOf(previous), channel(2)->name());
    EXPECT_EQ(textOf(next), channel(11)->name());
    viewConsole->selectChannel(channel(1));

    // Shown again, it starts over with the name selected.
    scene->root()->setVisible(false);
    scene->root()->setVisible(true);
    EXPECT_EQ(selectedText(*scene), name);
    EXPECT_TRUE(done->property("enabled").toBool());
}

TEST_F(ChannelNameInputDialogTest, TabKeepsTheTypedNameAndStepsThroughTheBanks)
{
    layOut();
    auto scene = showDialog(channel(1));
    ASSERT_TRUE(scene->isReady());
    // The selected name is replaced by the typing, so the result is exactly this text.
    type(*scene, "Snare");
    key(*scene, Qt::Key_Tab);
    EXPECT_EQ(channel(1)->name(), QStringLiteral("Snare"));
    EXPECT_EQ(selection(), channel(2));
    EXPECT_EQ(selectedText(*scene), channel(2)->name());
    EXPECT_EQ(textOf(scene->item("channelNameHeading")), QStringLiteral("Rename channel '%1'").arg(channel(2)->name()));

    // Across the banks, and from the last channel of the last bank to the first bank's first.
    key(*scene, Qt::Key_Tab);
    EXPECT_EQ(selection(), channel(10));
    type(*scene, "Bass");
    // The next button stores the typed name just as Tab does.
    scene->click(scene->item("nextChannelButton"));
    EXPECT_EQ(channel(10)->name(), QStringLiteral("Bass"));
    EXPECT_EQ(selection(), channel(11));
    key(*scene, Qt::Key_Tab);
    EXPECT_EQ(selection(), channel(0));

    // Backwards: Shift+Tab and the previous button.
    type(*scene, "Kick");
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent. Going back
    // from the first channel wraps to the last one, index 11.
    key(*scene, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(channel(0)->name(), QStringLiteral("Kick"));
    EXPECT_EQ(selection(), channel(11));
    scene->click(scene->item("previousChannelButton"));
    EXPECT_EQ(selection(), channel(10));
    // Returning to index 10 shows the name stored earlier in this test.
    EXPECT_EQ(selectedText(*scene), QStringLiteral("Bass"));
}

TEST_F(ChannelNameInputDialogTest, EnterAndDoneKeepTheNameAndCancelDoesNot)
{
    addBankWith(0, {5});
    auto scene = showDialog(channel(5));
    ASSERT_TRUE(scene->isReady());
    EXPECT_FALSE(scene->item("previousChannelButton")->isVisible()) << "the only channel has no neighbour";
    EXPECT_FALSE(scene->item("nextChannelButton")->isVisible());
    // With no neighbour, Tab stays on the channel and must leave its name selected, because the
    // typing below has to replace it.
    key(*scene, Qt::Key_Tab);
    EXPECT_EQ(selection(), channel(5));

    // The string form of the signal is needed because QQuickItem itself declares no closeView.
    QSignalSpy closed(scene->root(), SIGNAL(closeView()));
    type(*scene, "A name longer than eighteen");
    // The field stops at its limit: "A name longer than" is exactly 18 characters, so the rest is
    // dropped.
    EXPECT_EQ(field(*scene)->property("text").toString(), QStringLiteral("A name longer than"));
    key(*scene, Qt::Key_Return);
    EXPECT_EQ(channel(5)->name(), QStringLiteral("A name longer than"));
    EXPECT_EQ(closed.count(), 1);

    // The scene keeps the dialog after it asks to close, so the same instance serves the next two
    // rounds. Setting the property replaces the whole text without key presses.
    field(*scene)->setProperty("text", QStringLiteral("Vocal"));
    scene->click(scene->item("channelNameDone"));
    EXPECT_EQ(channel(5)->name(), QStringLiteral("Vocal"));
    EXPECT_EQ(closed.count(), 2);

    field(*scene)->setProperty("text", QStringLiteral("Lead"));
    auto& stack = scene->engine().viewStack();
    // Cleared so that the list holds only what Cancel does.
    stack.clearCalls();
    scene->click(scene->item("channelNameCancel"));
    // Cancel pops the view stack and does not emit closeView, so the count stays at 2 and "Lead"
    // is never stored.
    EXPECT_EQ(stack.calls(), QStringList{QStringLiteral("pop")});
    EXPECT_EQ(channel(5)->name(), QStringLiteral("Vocal"));
    EXPECT_EQ(closed.count(), 2);
}

} // namespace
