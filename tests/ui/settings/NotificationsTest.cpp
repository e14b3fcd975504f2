#include "core/console/ConsoleSettings.h"
#include "core/console/NotificationCenter.h"
#include "tests/support/FakeConsoleInfo.h"
#include "tests/support/SignalLog.h"
#include "tests/support/ui/ModelChecker.h"
#include "ui/SingletonResolver.h"
#include "ui/settings/DesktopSettings.h"
#include "ui/settings/Notification.h"
#include "ui/settings/Notifications.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using Kestrune::Core::RazidUsbLogWriteResult;
using Kestrune::UI::ConsoleSettingsBase;
using Kestrune::UI::DesktopSettings;
using Kestrune::UI::IConsoleSettings;
using Kestrune::UI::Notification;
using Kestrune::UI::Notifications;
using Kestrune::UI::SingletonResolver;
using Type = Kestrune::UI::Notification::Type;

namespace {

// Stands in for the program's root: only its address is stored.
DependencyResolver* fakeRoot()
{
    // Static storage gives the same address on each call, so registering again uses the same root.
    // The pointer really refers to an int and must not be dereferenced as a resolver.
    static int storage = 0;
    return reinterpret_cast<DependencyResolver*>(&storage);
}

// Signals are emitted on this shared instance from outside, which is how the tests play the part
// of the engine.
Kestrune::Core::NotificationCenter* core()
{
    return Kestrune::Core::NotificationCenter::instance();
}

// The expected texts are written out in full, with the space before the line break, so that a
// change of wording in the list fails a comparison here.
const QString CardUpdateStarted = QStringLiteral(
    "Connected EXO card is being updated - please wait... \nDo not power off the console or racks during this process");
const QString RackUpdateDisabled = QStringLiteral(
    "The rack requires update but the \"Automatic rack update on discovery\" is disabled. \"Automatic rack update on "
    "discovery\" can be enabled in the console \"Preferences\". NOTE: Rack needs to be reconnected or console "
    "restarted after the setting has been changed.");
const QString RacksOneAtATime = QStringLiteral(
    "If multiple racks are connected they will be updated one at a time so please wait for all racks to complete the "
    "update. \"Automatic rack update on discovery\" can be disabled in the console \"Preferences\"");

// A list built while a stand-in root offers the real desktop settings over the real core
// settings, in the test program's private home.
class NotificationsTest : public ::testing::Test
{
protected:
    // The store is emptied before the settings are loaded, so each test starts from the defaults,
    // among them automatic rack update being on. The root is registered before anything is offered
    // through it.
    void SetUp() override
    {
        clearCoreStore();
        coreSettings->loadSettings();
        auto& root = SingletonResolver::instance();
        root.registerResolver(fakeRoot(), &application);
        // The settings are created on the first request, not here. Until a list asks for them the
        // fixture's pointer stays null, and a test can tell from it whether the lookup took place.
        root.provide<IConsoleSettings>([this](QObject* parent) {
            // Later requests get the same object, so a test that changes a setting changes the one
            // the list reads.
            if (!settings)
                settings = std::make_unique<DesktopSettings>(coreSettings, parent);
            return settings.get();
        });
    }

    void TearDown() override
    {
        // The provider captures the fixture by pointer, so the root is taken away before the
        // fixture is destroyed.
        SingletonResolver::instance().registerResolver(nullptr, nullptr);
        clearCoreStore();
    }

    // Clearing alone only changes the settings in memory, while the sync writes the empty state
    // out for the next reader of the same store. It runs before and after each test so that no
    // test inherits values from another.
    static void clearCoreStore()
    {
        QSettings store(QStringLiteral("Quorvel"), QStringLiteral("CoreConsoleSettings"));
        store.clear();
        store.sync();
    }

    // Reads the entry through the model's role, as a view would. A row outside the list yields an
    // invalid variant, which turns into a null pointer here, so callers that are unsure of the row
    // check the result first.
    static Notification* at(const Notifications& list, int row)
    {
        return qobject_cast<Notification*>(
            list.data(list.index(row), Notifications::NotificationRole).value<QObject*>());
    }

    // The core settings take the address of this object, so it is declared before them and
    // destroyed after them.
    FakeConsoleInfo info;
    std::shared_ptr<Kestrune::Core::ConsoleSettings> coreSettings =
        std::make_shared<Kestrune::Core::ConsoleSettings>(&info);
    // Serves as the parent of the settings. It is declared before them, so the settings are
    // destroyed first and detach themselves from it, and the parent does not delete them a second
    // time.
    QObject application;
    std::unique_ptr<DesktopSettings> settings;
};

// Twenty-five additions to a list that holds twenty push out the five oldest, one for each
// addition from the 21st on.
TEST_F(NotificationsTest, KeepsTheTwentyNewestAndReleasesTheRestLater)
{
    Notifications list;
    ModelChecker checker(&list, ModelChecker::RoleTypes::Free);
    QSignalSpy removals(&list, &QAbstractItemModel::rowsAboutToBeRemoved);
    // A guarded pointer becomes null when its object is destroyed, so this list shows which
    // notifications are still alive without touching freed memory.
    QList<QPointer<Notification>> added;
    for (int n = 1; n <= 25; ++n) {
        list.addGeneralNotification(QString::number(n), QString(), QString());
        added << at(list, 0);
    }

    ASSERT_EQ(list.rowCount(), 20);
    EXPECT_EQ(at(list, 0)->title(), QStringLiteral("25"));
    // Row 0 holds the newest title, 25, so row 19 holds 25 - 19 = 6, and titles 1 to 5 are gone.
    EXPECT_EQ(at(list, 19)->title(), QStringLiteral("6"));
    EXPECT_EQ(list.activeNotificationCount(), 20);
    ASSERT_EQ(removals.count(), 5);
    for (const QList<QVariant>& removal : removals) {
        EXPECT_FALSE(removal.at(0).toModelIndex().isValid());
        // The new entry is inserted before the old one is dropped. For a moment there are 21 rows,
        // and the one removed is the last, with index 20, so first and last are both 20.
        EXPECT_EQ(removal.at(1).toInt(), 20);
        EXPECT_EQ(removal.at(2).toInt(), 20);
    }
    // Dropped objects outlive the removal and go at the next turn of the event loop.
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(added[n].isNull()) << n;
    // Deferred deletions wait for an event loop, and none is running in the test. Sending just
    // this kind of event carries them out at a known point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int n = 0; n < 25; ++n)
        EXPECT_EQ(added[n].isNull(), n < 5) << n;
}

// The list is filled first, so the one addition that is logged takes the longest path, with an
// insertion and a removal. The count signal has to come before the announcement, so that a handler
// of notificationAdded already sees the final rows and count.
TEST_F(NotificationsTest, EveryAdditionIsCountedBeforeItIsAnnounced)
{
    Notifications list;
    for (int n = 0; n < 20; ++n)
        list.addGeneralNotification(QStringLiteral("filler"), QString(), QString());
    // The log is attached only after the filling, so it holds the signals of a single addition.
    SignalLog log(&list);

    list.addGeneralNotification(QStringLiteral("Preset"), QStringLiteral("Not applied"), QStringLiteral("Limit"));
    EXPECT_EQ(log.names, QStringList({"rowsAboutToBeInserted", "rowsInserted", "rowsAboutToBeRemoved", "rowsRemoved",
                                      "activeNotificationCountChanged", "notificationAdded"}));

    Notification* general = at(list, 0);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->type(), Type::Info);
    EXPECT_EQ(general->title(), QStringLiteral("Preset"));
    EXPECT_EQ(general->description(), QStringLiteral("Not applied"));
    EXPECT_EQ(general->detail(), QStringLiteral("Limit"));
    EXPECT_FALSE(general->acknowledged());
    // The list is the parent of its notifications, so entries still in it are destroyed along with
    // it.
    EXPECT_EQ(general->parent(), &list);
}

// Role 257 is the only one offered. The display role, the next number 258, a row past the end and
// an invalid index all have to give an invalid variant instead of a null object.
TEST_F(NotificationsTest, OneRoleNamedNotification)
{
    Notifications list;
    list.addGeneralNotification(QStringLiteral("Title"), QString(), QString());
    EXPECT_EQ(list.roleNames(), (QHash<int, QByteArray>{{257, "notification"}}));
    EXPECT_EQ(list.data(list.index(0), 257).value<QObject*>(), at(list, 0));
    EXPECT_NE(at(list, 0), nullptr);
    EXPECT_FALSE(list.data(list.index(0), Qt::DisplayRole).isValid());
    EXPECT_FALSE(list.data(list.index(0), 258).isValid());
    EXPECT_FALSE(list.data(list.index(1), 257).isValid());
    EXPECT_FALSE(list.data(QModelIndex(), 257).isValid());
}

// Acknowledging an entry twice signals twice, yet the count stays at 1 of 2. The count therefore
// has to follow the state of the entries, since subtracting one for each signal would have reached
// 0.
TEST_F(NotificationsTest, AcknowledgingCountsAgainButNeverRemoves)
{
    Notifications list;
    list.addGeneralNotification(QStringLiteral("older"), QString(), QString());
    list.addGeneralNotification(QStringLiteral("newer"), QString(), QString());
    Notification* newer = at(list, 0);
    QSignalSpy acknowledged(newer, &Notification::acknowledgedChanged);
    QSignalSpy counted(&list, &Notifications::activeNotificationCountChanged);

    newer->acknowledge();
    EXPECT_TRUE(newer->acknowledged());
    EXPECT_EQ(list.activeNotificationCount(), 1);
    newer->acknowledge();
    EXPECT_EQ(acknowledged.count(), 2);
    EXPECT_EQ(counted.count(), 2);
    EXPECT_EQ(list.activeNotificationCount(), 1);

    list.acknowledgeAllNotifications();
    EXPECT_EQ(list.activeNotificationCount(), 0);
    EXPECT_EQ(list.rowCount(), 2);
    // The newer entry had signalled twice already. The third signal shows that acknowledging
    // everything also goes over entries that are acknowledged.
    EXPECT_EQ(acknowledged.count(), 3);
    EXPECT_TRUE(at(list, 1)->acknowledged());
}

// One notice and the entry it must produce. The emission is kept as a function because the table
// is built before the list, and a signal emitted at that point would find no list listening.
struct Expected
{
    const char* name;
    std::function<void()> emitSignal;
    Type type;
    QString title;
    QString description;
    QString detail;
};

TEST_F(NotificationsTest, CoreNoticesBecomeTheirTexts)
{
    // The first argument of the card and rack notices becomes the number in the title, so 2 gives
    // "EXO 2". A refused file is shown by name only: "/media/usb/plain.bin" becomes "plain.bin".
    // The sentence ends in one full stop whether the reason brings its own, as "it is empty."
    // does, or not. A bulk count of 1 gives "1 preset" and 3 gives "3 presets".
    const Expected cases[] = {
        {"tiva started", [] { emit core()->notifyTivaUpdateStarted(1); }, Type::Warning,
         "EXO 1: CPU update started", CardUpdateStarted, ""},
        {"tiva finished", [] { emit core()->notifyTivaUpdateFinished(2, true); }, Type::Info,
         "EXO 2: CPU update finished", "EXO card was successfully updated to a new CPU version", ""},
        {"tiva failed", [] { emit core()->notifyTivaUpdateFinished(1, false); }, Type::Error,
         "EXO 1: CPU update failed", "EXO card could not be updated to a new CPU version. Please try again.", ""},
        // A file that cannot be written: the reason, not to try again.
        {"tiva refused", [] { emit core()->notifyTivaUpdateRefused(1, "/media/usb/plain.bin", "it is empty."); },
         Type::Error, "EXO 1: CPU update failed",
         "EXO card could not be updated to a new CPU version. The file \"plain.bin\" cannot be used: it is empty.", ""},
        {"fpga refused",
         [] { emit core()->notifyFpgaUpdateRefused(2, "/media/usb/card.bit", "it is not a regular file"); },
         Type::Error, "EXO 2: FPGA update failed",
         "EXO card could not be updated to a new FPGA version. The file \"card.bit\" cannot be used: it is not a "
         "regular file.",
         ""},
        {"fpga started", [] { emit core()->notifyFpgaUpdateStarted(2); }, Type::Warning,
         "EXO 2: FPGA update started", CardUpdateStarted, ""},
        {"fpga finished", [] { emit core()->notifyFpgaUpdateFinished(1, true); }, Type::Info,
         "EXO 1: FPGA update finished", "EXO card was successfully updated to a new FPGA version", ""},
        {"fpga failed", [] { emit core()->notifyFpgaUpdateFinished(2, false); }, Type::Error,
         "EXO 2: FPGA update failed", "EXO card could not be updated to a new FPGA version. Please try again.", ""},
        {"rack started", [] { emit core()->notifyRackUpdateStarted(1); }, Type::Warning,
         "EXO 1: V2424 rack update started",
         "Racks connected with V2424 are being updated - please wait... \nDo not power off the console or racks "
         "during this process",
         RacksOneAtATime},
        {"rack finished", [] { emit core()->notifyRackUpdateFinished(2, true); }, Type::Info,
         "EXO 2: V2424 rack update finished",
         "Rack update finished. If more racks are connected please wait for them all to be updated...",
         RacksOneAtATime},
        {"rack failed", [] { emit core()->notifyRackUpdateFinished(1, false); }, Type::Error,
         "EXO 1: V2424 rack update failed", "V2424 rack could not be updated to a new version. Please try again.",
         ""},
        {"razid written", [] { emit core()->notifyRazidUsbLogWriteResult(2, RazidUsbLogWriteResult::Written); },
         Type::Info, "EXO 2: RAZID Log written", "RAZID log was written to the connected USB key.", ""},
        {"razid no key", [] { emit core()->notifyRazidUsbLogWriteResult(1, RazidUsbLogWriteResult::NoUsbKey); },
         Type::Error, "EXO 1: RAZID Log not written", "RAZID log was not written as there is no USB key connected.",
         ""},
        {"razid no space",
         [] { emit core()->notifyRazidUsbLogWriteResult(1, RazidUsbLogWriteResult::NotEnoughSpace); }, Type::Error,
         "EXO 1: RAZID Log not written",
         "RAZID log was not written as the connected USB key does not have enough space.", ""},
        {"razid other", [] { emit core()->notifyRazidUsbLogWriteResult(2, RazidUsbLogWriteResult::OtherError); },
         Type::Error, "EXO 2: RAZID Log not written", "RAZID log was not written as there was unknown error.", ""},
        {"bulk one", [] { emit core()->notifyMaxPresetCountReachedBulk(250, 1); }, Type::Error,
         "Max preset count reached", "Unable to create 1 preset. Limit of 250 presets reached.", ""},
        {"bulk three", [] { emit core()->notifyMaxPresetCountReachedBulk(250, 3); }, Type::Error,
         "Max preset count reached", "Unable to create 3 presets. Limit of 250 presets reached.", ""},
        {"single", [] { emit core()->notifyMaxPresetCountReached(250); }, Type::Error, "Max preset count reached",
         "Unable to create preset. Limit of 250 presets reached.", ""},
    };
    Notifications list;
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.name);
        const int rows = list.rowCount();
        c.emitSignal();
        // One list serves the whole table, so the row count grows by one per case until the limit
        // holds it. The 18 cases stay below 20, and the minimum keeps the check right if the table
        // outgrows the limit.
        ASSERT_EQ(list.rowCount(), std::min(rows + 1, Notifications::MaxNotifications));
        const Notification* notification = at(list, 0);
        EXPECT_EQ(notification->type(), c.type);
        EXPECT_EQ(notification->title(), c.title);
        EXPECT_EQ(notification->description(), c.description);
        EXPECT_EQ(notification->detail(), c.detail);
    }
}

// The value 4 is cast from a plain number and has no text in the list. Such a result must leave no
// trace, neither a row nor a signal, where an empty entry would puzzle the user.
TEST_F(NotificationsTest, UnknownUsbLogResultAddsNothing)
{
    Notifications list;
    SignalLog log(&list);
    emit core()->notifyRazidUsbLogWriteResult(1, static_cast<RazidUsbLogWriteResult>(4));
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(log.names.isEmpty()) << log.names.join(' ').toStdString();
}

TEST_F(NotificationsTest, SampleRateWordingFollowsTheWindows)
{
    // The tight windows are 47950 to 48050 and 95900 to 96100. A rate of 47000 is reported against
    // the lower window and 90000 against the upper one. The rates 48000 and 96000 lie inside a
    // window and 72000 lies halfway between the two nominal rates, so they get the general
    // wording. NaN compares false with every number and ends there too.
    const struct
    {
        float rate;
        const char* wording;
    } cases[] = {
        {47000.0f, "below 47950Hz"},  {48100.0f, "above 48050Hz"},  {90000.0f, "below 95900Hz"},
        {97000.0f, "above 96100Hz"},  {48000.0f, "acting strange"}, {72000.0f, "acting strange"},
        {96000.0f, "acting strange"}, {std::numeric_limits<float>::quiet_NaN(), "acting strange"},
    };
    Notifications list;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const int rows = list.rowCount();
        emit core()->notifySampleRateFluctuation(c.rate);
        // Eight cases fit below the limit of twenty, so each must add exactly one row.
        ASSERT_EQ(list.rowCount(), rows + 1);
        EXPECT_EQ(at(list, 0)->type(), Type::Warning);
        EXPECT_EQ(at(list, 0)->title(), QStringLiteral("Sample rate fluctuation"));
        EXPECT_EQ(at(list, 0)->description(),
                  QStringLiteral("Sample rate is %1. Please check your audio sync setup.").arg(c.wording));
    }
}

TEST_F(NotificationsTest, RackUpdateRequiredOnlyWhileAutomaticUpdateIsOff)
{
    Notifications list;
    // Building the list made it ask for the settings, which is what created them, with the parent
    // handed over by the root.
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->parent(), &application);
    ASSERT_TRUE(settings->automaticV2424RackUpdate());
    emit core()->notifyRackUpdateRequired(1, 3, 7);
    EXPECT_EQ(list.rowCount(), 0);

    // The setting changes after the list was built, and the next notice already follows it. The
    // list must therefore read the setting when a notice arrives and not keep a copy from its
    // construction.
    settings->setAutomaticV2424RackUpdate(false);
    emit core()->notifyRackUpdateRequired(2, 3, 12);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(at(list, 0)->type(), Type::Warning);
    EXPECT_EQ(at(list, 0)->title(), QStringLiteral("EXO 2: V2424 rack update required"));
    EXPECT_EQ(at(list, 0)->description(),
              QStringLiteral("The connected rack requires update from version 3 to version 12"));
    EXPECT_EQ(at(list, 0)->detail(), RackUpdateDisabled);
}

TEST_F(NotificationsTest, SettingsOfferedAsTheCommonBaseAreUsedToo)
{
    // The root is registered anew and then offers settings under the common base type in place of
    // the interface type that the fixture uses.
    auto& root = SingletonResolver::instance();
    root.registerResolver(fakeRoot(), &application);
    // Declared before the list so that it outlives it, since the provider hands out the address of
    // this local object.
    DesktopSettings offered(coreSettings, nullptr);
    root.provide<ConsoleSettingsBase>([&offered](QObject*) { return &offered; });

    Notifications list;
    emit core()->notifyRackUpdateRequired(1, 3, 7);
    // An empty list proves that the settings were found, because the same notice adds a row when
    // there are none, as the next test shows.
    EXPECT_EQ(list.rowCount(), 0);
}

// Without settings the user is still told that a rack needs an update.
TEST_F(NotificationsTest, WithoutSettingsARequiredRackUpdateIsShown)
{
    // The root has to go before the list is built, since the lookup happens during construction.
    SingletonResolver::instance().registerResolver(nullptr, nullptr);
    Notifications list;
    emit core()->notifyRackUpdateRequired(1, 3, 7);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(at(list, 0)->detail(), RackUpdateDisabled);
}

// A signal emitted in another thread is queued for the thread the list lives in, so rows change
// and notifications are created only there. Views read the model in that thread, and the list can
// only be the parent of objects of its own thread.
TEST_F(NotificationsTest, NoticesFromAnotherThreadArriveInTheGuiThread)
{
    Notifications list;
    QSignalSpy added(&list, &Notifications::notificationAdded);
    std::unique_ptr<QThread> engineThread(QThread::create([] {
        emit core()->notifyFpgaUpdateFinished(2, false);
        emit core()->notifyRazidUsbLogWriteResult(1, RazidUsbLogWriteResult::NoUsbKey);
    }));
    engineThread->start();
    ASSERT_TRUE(engineThread->wait(5000));
    // The worker has ended, but this thread has not run an event loop since, so both notices are
    // still waiting in its queue.
    EXPECT_EQ(list.rowCount(), 0);

    // Each wait runs the event loop until a signal arrives or 100 ms pass. Fifty turns limit the
    // test to about five seconds, and it goes on as soon as both notices are in.
    for (int turn = 0; turn < 50 && added.count() < 2; ++turn)
        added.wait(100);
    ASSERT_EQ(list.rowCount(), 2);
    // Queued notices keep the order in which they were emitted, so the first one has moved down to
    // row 1.
    EXPECT_EQ(at(list, 1)->title(), QStringLiteral("EXO 2: FPGA update failed"));
    EXPECT_EQ(at(list, 0)->title(), QStringLiteral("EXO 1: RAZID Log not written"));
    EXPECT_EQ(at(list, 0)->thread(), QThread::currentThread());
}

} // namespace
