#include "tests/support/QStringPrinter.h"

#include "database/sqlite/SqlWorker.h"
#include "tests/support/FakeConsole.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingConsoleDataLoader.h"
#include "tests/support/RecordingEngine.h"
#include "tests/support/TemporaryHome.h"
#include "tests/ui/layout/ChannelAssignerFixture.h"
#include "tests/ui/layout/StoredLayout.h"
#include "ui/session/SessionManager.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrl>

#include <memory>
#include <string>

using KestruneCore::ChannelType;

namespace {

// The session manager with the real channel assigner, layout stores and database worker, on
// the working file of a temporary home; only the console data load is a double.
class SessionManagerLayoutTest : public ChannelAssignerFixture
{
protected:
    SessionManagerLayoutTest()
    {
        core.state = &consoleState;
        coreConsole.sessionObject = &core;
        worker.start();
        assigner = makeAssigner(layout.bankStore, layout.channelStore);
        manager = new UserInterface::SessionManager(&coreConsole, &worker, loader, assigner, engine, &owner);
    }

    ~SessionManagerLayoutTest() override
    {
        // The stores hear the last close while they still live.
        worker.stop();
        worker.wait();
    }


    // A later load: the interface console hears the session enter its loading state (the
    // program's session factory relays it), and the 50 ms start is driven through its slot.
    void load(const std::function<void()>& request)
    {
        startLoading();
        request();
        ASSERT_TRUE(QMetaObject::invokeMethod(manager, "startSessionLoading"));
    }

    TemporaryHome home;
    FakeConsoleState consoleState;
    FakeConsole coreConsole;
    QStringList steps;
    std::shared_ptr<RecordingConsoleDataLoader> loader = std::make_shared<RecordingConsoleDataLoader>(&steps);
    std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>(&steps);
    Kestrune::Database::SqlWorker worker{false};
    StoredLayout layout{&worker};
    UserInterface::ChannelAssigner* assigner = nullptr;
    UserInterface::SessionManager* manager = nullptr;
};

TEST_F(SessionManagerLayoutTest, TheFirstLoadStoresTheDefaultLayoutAndASavedSessionBringsItsOwnBack)
{
    QSignalSpy channelsLoaded(manager, &UserInterface::SessionManager::channelLoadingFinished);
    LogCapture log;

    manager->loadAutosaveSession();

    EXPECT_EQ(layout.rowCount("UiBanks"), 12);
    EXPECT_EQ(layout.rowCount("UiChannels"), channels->count());
    EXPECT_EQ(shownAt(strip(ChannelType::Input, 37)), Place(3, 6));
    EXPECT_EQ(channelsLoaded.count(), 1);
    EXPECT_EQ(log.messages(QtDebugMsg)
                  .filter(QRegularExpression(QStringLiteral("^Channel assignment took \\d+ milliseconds$")))
                  .size(),
              1);

    banks.bankAt(4)->setName("Vocals");
    const QUrl show = QUrl::fromLocalFile(home.filePath(QStringLiteral("Vocals.session")));
    manager->saveSessionAs(show);

    load([this] { manager->loadCleanSession(); });
    EXPECT_TRUE(manager->untitledSession());
    EXPECT_NE(banks.bankAt(4)->name(), "Vocals");
    EXPECT_EQ(layout.rowCount("UiBanks"), 12);
    EXPECT_EQ(layout.rowCount("UiChannels"), channels->count());

    load([&] { manager->loadSessionFrom(show); });
    EXPECT_EQ(manager->sessionFileUrl(), show);
    EXPECT_EQ(banks.bankAt(4)->name(), "Vocals");
    EXPECT_EQ(shownAt(strip(ChannelType::Input, 37)), Place(3, 6));
    EXPECT_EQ(layout.rowCount("UiBanks"), 12);
    EXPECT_EQ(channelsLoaded.count(), 3);
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty()) << log.messages().join('\n').toStdString();
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join('\n').toStdString();
}

} // namespace
