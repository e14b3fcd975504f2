/*
 * Checks the session object that the scene binds to, built over a core session and its real
 * channel list. The fixture makes the list first and notes which rows hold solo strips; each test
 * then builds the session itself and watches its signals. One part covers which solo channel is
 * active and when its input meter is refreshed. The other covers values that are written to and
 * read from the core session by property name.
 */
#include "tests/support/ui/ChannelListFixture.h"
#include "ui/session/Session.h"
#include "ui/strip/IMeter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using UserInterface::Session;
using UserInterface::SoloChannel;

namespace {

// The session over the real channel list of an M40 session; the other models are not needed
// by what is tested here.
class SessionTest : public ChannelListFixture
{
protected:
    // Called by each test and not by SetUp, so a listener can be attached before the constructor
    // runs.
    std::unique_ptr<Session> makeSession()
    {
        return std::make_unique<Session>(&session, nullptr, nullptr, channels, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr);
    }
    // The index counts solo strips, not rows: solo(1) is the strip at row soloRows[1].
    SoloChannel* solo(int index) const { return qobject_cast<SoloChannel*>(channels->at(soloRows.at(index))); }
    // Counts the refreshes of a solo strip's input meter.
    static std::unique_ptr<QSignalSpy> refreshesOf(SoloChannel* channel)
    {
        return std::make_unique<QSignalSpy>(channel->input()->meter()->leftMeter(), &UserInterface::IMeter::meterStateChanged);
    }

    void SetUp() override
    {
        channels = channelLists.createChannelListFor(&session, owner);
        for (int row = 0; row < channels->rowCount(); ++row) {
            if (channels->at(row)->type() == KestruneTypes::StripTypeSolo)
                soloRows << row;
        }
        // A fatal failure here keeps the test body from running, so the tests use both strips and
        // the first one's meter without checking for null.
        ASSERT_EQ(soloRows.size(), 2);
        ASSERT_TRUE(solo(0) && solo(1));
        ASSERT_TRUE(solo(0)->input() && solo(0)->input()->meter());
    }

    UserInterface::ChannelList* channels = nullptr;
    QList<int> soloRows;
};

TEST_F(SessionTest, TheFirstSoloChannelOfTheListIsActiveFromTheStartAndItsMeterIsRefreshed)
{
    // Counted from before the session exists, since it refreshes while it is built.
    int refreshes = 0;
    QObject::connect(solo(0)->input()->meter()->leftMeter(), &UserInterface::IMeter::meterStateChanged,
                     [&] { ++refreshes; });
    auto ui = makeSession();
    EXPECT_EQ(ui->activeSoloChannel(), solo(0));
    EXPECT_EQ(refreshes, 1);
    // Read by name through the meta-object, which would give null if the property were missing or
    // had another type.
    EXPECT_EQ(ui->property("activeSoloChannel").value<SoloChannel*>(), solo(0));
}

TEST_F(SessionTest, ActivatingASoloChannelMakesItActiveOnlyWhenItIsNotAlready)
{
    auto ui = makeSession();
    QSignalSpy changed(ui.get(), &Session::activeSoloChannelChanged);
    auto firstRefreshes = refreshesOf(solo(0));
    auto secondRefreshes = refreshesOf(solo(1));

    // The first strip has been active since construction, so this changes nothing. The refresh
    // made while building is not counted, as the spies came later.
    emit solo(0)->soloActivated();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(firstRefreshes->count(), 0);

    emit solo(1)->soloActivated();
    EXPECT_EQ(ui->activeSoloChannel(), solo(1));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(secondRefreshes->count(), 1);

    // The scene's write follows the same rule; anything but a solo strip is ignored.
    ui->setActiveSoloChannel(solo(1));
    // Neither call is announced: solo(1) is active already, and null is no solo strip.
    ui->setActiveSoloChannel(nullptr);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(ui->setProperty("activeSoloChannel", QVariant::fromValue(solo(0))));
    EXPECT_EQ(ui->activeSoloChannel(), solo(0));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(firstRefreshes->count(), 1);
}

TEST_F(SessionTest, SessionValuesAreTheCoreSessionsAndNotifyOnlyThroughItsSignals)
{
    auto ui = makeSession();
    QSignalSpy names(ui.get(), &Session::nameChanged);
    QSignalSpy urls(ui.get(), &Session::fileUrlChanged);
    QSignalSpy autosaves(ui.get(), &Session::autoSaveOnChanged);

    // setProperty returns true only for a declared property; an unknown name would become a
    // dynamic one and give false.
    EXPECT_TRUE(ui->setProperty("name", QStringLiteral("Matinee")));
    EXPECT_TRUE(ui->setProperty("fileUrl", QStringLiteral("file:///shows/matinee.m40")));
    EXPECT_TRUE(ui->setProperty("autosaveOn", true));
    EXPECT_EQ(session.name(), QStringLiteral("Matinee"));
    EXPECT_EQ(session.fileUrl(), QStringLiteral("file:///shows/matinee.m40"));
    EXPECT_TRUE(session.autoSaveOn());
    EXPECT_EQ(names.count() + urls.count() + autosaves.count(), 0);

    // Set on the core session directly, so the read below shows that the value is fetched from
    // there.
    session.temporaryDisable = true;
    EXPECT_TRUE(ui->property("autosaveTempDisabled").toBool());
    EXPECT_EQ(ui->property("name").toString(), QStringLiteral("Matinee"));
    EXPECT_FALSE(ui->property("sessionLoading").toBool());
    EXPECT_EQ(ui->property("channels").value<UserInterface::ChannelList*>(), channels);
    // The automixer is handed to the scene by the program, not through the session.
    EXPECT_LT(ui->metaObject()->indexOfProperty("automixerModel"), 0);
}

} // namespace
