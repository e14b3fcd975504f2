/*
 * Checks the settings offered to the scene, in a desktop and a console variant that sit on the
 * same core settings. Each variant keeps its own values in a QSettings store of its own, and the
 * core uses a third. The tests compare return values, signals, the state shared in memory and the
 * bytes on disk to pin down when a value is written, flushed and announced. The rest covers
 * fallbacks for unusable stored values, the input patterns and the registration of the
 * enumerations.
 */
#include "core/console/ConsoleSettings.h"
#include "tests/support/FakeConsoleInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SignalLog.h"
#include "ui/settings/ConsoleSettings.h"
#include "ui/settings/DesktopSettings.h"
#include "ui/settings/SettingsModule.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Kestrune::Engine::LoggingLevel;
using Kestrune::UI::ConsoleSettingsBase;
using Kestrune::UI::DesktopSettings;
using Kestrune::UI::IConsoleSettings;

namespace {

// Both variants over the real core settings, in the test program's private home; every
// test starts from empty stores.
class ConsoleSettingsBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearStores();
        // Kept as a plain path so that onDisk() can read the file without making a store object
        // for it.
        desktopStoreFile = QSettings(QStringLiteral("Quorvel"), QStringLiteral("DesktopSettings")).fileName();
    }
    void TearDown() override { clearStores(); }

    static void clearStores()
    {
        for (const char* application : {"DesktopSettings", "ConsoleSettings", "CoreConsoleSettings"}) {
            QSettings store(QStringLiteral("Quorvel"), QString::fromLatin1(application));
            store.clear();
            // Without the sync the emptied state would be only pending, and the file could still
            // show onDisk() the values of an earlier test.
            store.sync();
        }
    }

    // What the desktop store's file holds on disk, as opposed to what the store objects of
    // this process share in memory. (Opening another store object on the file would write
    // the pending changes first.)
    QByteArray onDisk() const
    {
        // A file that does not exist yet reads as empty, so a search for a key fails just as it
        // does in a file without that key.
        QFile file(desktopStoreFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each call makes a new core object and loads it from the store, so a second call within a
    // test shows what was really saved. Tests that need other values in info set them before
    // calling this.
    std::shared_ptr<Kestrune::Core::ConsoleSettings> core()
    {
        auto settings = std::make_shared<Kestrune::Core::ConsoleSettings>(&info);
        settings->loadSettings();
        return settings;
    }

    FakeConsoleInfo info;
    QString desktopStoreFile;
};

TEST_F(ConsoleSettingsBaseTest, DesktopVariantOverAnEmptyStore)
{
    DesktopSettings settings(core(), nullptr);
    // The getters run while the table is built; the name is there only to tell a failure apart
    // from the others.
    const struct
    {
        const char* name;
        unsigned short value;
        unsigned short expected;
    } values[] = {
        {"numberOfScreens", settings.numberOfScreens(), 2},
        {"minBankCount", settings.minBankCount(), 3},
        {"maxBankCount", settings.maxBankCount(), 12},
        {"channelsPerBank", settings.channelsPerBank(), 10},
        {"defaultInitialBankCount", settings.defaultInitialBankCount(), 12},
        {"masterBankIndex", settings.masterBankIndex(), 22},
        {"screenWidth", settings.screenWidth(), 1280},
        {"screenHeight", settings.screenHeight(), 800},
        {"minScreenHeight", settings.minScreenHeight(), 700},
        {"maxScreenHeight", settings.maxScreenHeight(), 1200},
        {"contentHeightAdjust", settings.contentHeightAdjust(), 20},
        {"numberOfInputChannels", settings.numberOfInputChannels(), 60},
        {"numberOfBusChannels", settings.numberOfBusChannels(), 24},
        {"maxChannelsInGang", settings.maxChannelsInGang(), 10},
    };
    for (const auto& v : values)
        EXPECT_EQ(v.value, v.expected) << v.name;
    // Protected and the M40 are what an empty store gives, and also what a stored value that
    // cannot be used falls back to.
    EXPECT_EQ(settings.faderMode(), IConsoleSettings::Protected);
    EXPECT_EQ(settings.consoleType(), IConsoleSettings::QuorvelM40);
    EXPECT_TRUE(settings.automaticV2424RackUpdate());
    EXPECT_EQ(settings.exoLoggingLevel(), ConsoleSettingsBase::LoggingLevel::Info);
    EXPECT_EQ(settings.sessionFilesDir(),
              QUrl::fromLocalFile(QStandardPaths::standardLocations(QStandardPaths::HomeLocation).first()));
    EXPECT_TRUE(settings.sessionFilesDir().isLocalFile());
}

TEST_F(ConsoleSettingsBaseTest, ConsoleVariantTakesTheModelFromTheCore)
{
    for (const int coreType : {0, 1, 2}) {
        SCOPED_TRACE(coreType);
        info.type = coreType;
        const ConsoleSettings settings(core(), nullptr);
        // Only core type 1 becomes an M60; 0 and 2 both become an M40. coreConsoleType() still
        // returns the raw number, so those two can be told apart there.
        const bool larger = coreType == 1;
        EXPECT_EQ(settings.coreConsoleType(), coreType);
        EXPECT_EQ(settings.consoleType(), larger ? IConsoleSettings::QuorvelM60 : IConsoleSettings::QuorvelM40);
        // For the M40 the console variant gives a minimum of 2 banks, where the desktop variant
        // gives 3 for the same model.
        EXPECT_EQ(settings.minBankCount(), larger ? 3 : 2);
        EXPECT_EQ(settings.numberOfScreens(), larger ? 3 : 2);
        EXPECT_EQ(settings.defaultInitialBankCount(), 12);
        EXPECT_EQ(settings.masterBankIndex(), 22);
    }
}

TEST_F(ConsoleSettingsBaseTest, ChosenModelIsWrittenWithoutFlushAndReadBack)
{
    auto coreSettings = core();
    DesktopSettings settings(coreSettings, nullptr);
    SignalLog log(&settings);

    settings.setConsoleType(IConsoleSettings::QuorvelM60);
    EXPECT_EQ(settings.consoleType(), IConsoleSettings::QuorvelM60);
    EXPECT_EQ(settings.numberOfScreens(), 3);
    EXPECT_EQ(settings.defaultInitialBankCount(), 12);
    EXPECT_EQ(settings.masterBankIndex(), 22);
    // The number of screens is announced before the model it depends on. The initial bank count of
    // 12 and the master index of 22 are the same for both models and are not announced.
    EXPECT_EQ(log.names, QStringList({"numberOfScreensChanged", "consoleTypeChanged"}));
    // The file has to be looked at first: the next line opens another store object, which would
    // write the pending change and hide the missing flush.
    EXPECT_FALSE(onDisk().contains("console_mode"));
    EXPECT_EQ(QSettings(QStringLiteral("Quorvel"), QStringLiteral("DesktopSettings")).value("console_mode").toInt(), 1);
    EXPECT_EQ(DesktopSettings(coreSettings, nullptr).consoleType(), IConsoleSettings::QuorvelM60);

    // The model already shown: nothing written, nothing emitted.
    log.names.clear();
    // Removing the key behind the object's back makes a needless write visible, because the setter
    // would put the key back.
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("DesktopSettings")).remove("console_mode");
    settings.setConsoleType(IConsoleSettings::QuorvelM60);
    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_FALSE(QSettings(QStringLiteral("Quorvel"), QStringLiteral("DesktopSettings")).contains("console_mode"));
}

TEST_F(ConsoleSettingsBaseTest, FaderModeIsFlushedBeforeItIsAnnounced)
{
    auto coreSettings = core();
    DesktopSettings settings(coreSettings, nullptr);
    QByteArray storedWhenAnnounced;
    // The slot runs inside the emission, so it captures the file as it is at that moment. If the
    // flush came after the signal, the new mode would be missing from these bytes.
    QObject::connect(&settings, &ConsoleSettingsBase::faderModeChanged,
                     [&] { storedWhenAnnounced = onDisk(); });
    QSignalSpy changed(&settings, &ConsoleSettingsBase::faderModeChanged);

    settings.setFaderMode(IConsoleSettings::Free);
    EXPECT_EQ(settings.faderMode(), IConsoleSettings::Free);
    EXPECT_EQ(changed.count(), 1);
    // The file is searched as key=value text, the form QSettings writes on Linux.
    EXPECT_TRUE(storedWhenAnnounced.contains("fader_mode=1")) << storedWhenAnnounced.toStdString();
    EXPECT_EQ(DesktopSettings(coreSettings, nullptr).faderMode(), IConsoleSettings::Free);

    // The current mode again does nothing.
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("DesktopSettings")).remove("fader_mode");
    settings.setFaderMode(IConsoleSettings::Free);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(QSettings(QStringLiteral("Quorvel"), QStringLiteral("DesktopSettings")).contains("fader_mode"));

    // The console variant keeps its mode in a store of its own.
    ConsoleSettings console(coreSettings, nullptr);
    // Still Protected although the desktop variant was set to Free. The desktop key was removed
    // above, so the last check also shows that the console's write did not land in the desktop
    // store.
    EXPECT_EQ(console.faderMode(), IConsoleSettings::Protected);
    console.setFaderMode(IConsoleSettings::Free);
    EXPECT_EQ(QSettings(QStringLiteral("Quorvel"), QStringLiteral("ConsoleSettings")).value("fader_mode").toInt(), 1);
    EXPECT_FALSE(QSettings(QStringLiteral("Quorvel"), QStringLiteral("DesktopSettings")).contains("fader_mode"));
}

TEST_F(ConsoleSettingsBaseTest, StoredValuesThatDoNotConvertFallBack)
{
    // Stays open across all cases. Store objects for the same file share their state within the
    // process, so each new settings object sees these values without a sync.
    QSettings store(QStringLiteral("Quorvel"), QStringLiteral("DesktopSettings"));
    // Each value is stored under both keys. The text "1" converts to the number 1, which is Free
    // for the fader and the M60 for the model. "loud" is not a number, while 7 and -1 are numbers
    // that belong to neither enumeration; these three fall back with a warning.
    const struct
    {
        QVariant stored;
        IConsoleSettings::FaderMode fader;
        IConsoleSettings::ConsoleType model;
        bool warned;
    } cases[] = {
        {QVariant(QStringLiteral("1")), IConsoleSettings::Free, IConsoleSettings::QuorvelM60, false},
        {QVariant(QStringLiteral("loud")), IConsoleSettings::Protected, IConsoleSettings::QuorvelM40, true},
        {QVariant(7), IConsoleSettings::Protected, IConsoleSettings::QuorvelM40, true},
        {QVariant(-1), IConsoleSettings::Protected, IConsoleSettings::QuorvelM40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        store.setValue("fader_mode", c.stored);
        store.setValue("console_mode", c.stored);
        // Started before the settings object is made, since the stored values are judged during
        // construction, and made anew in each round so that no earlier warning is counted.
        LogCapture capture;
        const DesktopSettings settings(core(), nullptr);
        EXPECT_EQ(settings.faderMode(), c.fader);
        EXPECT_EQ(settings.consoleType(), c.model);
        // Compared with the expected flag, so a warning too many fails just like a missing one.
        EXPECT_EQ(capture.contains(QtWarningMsg, QStringLiteral("ConsoleSettingsBase: ignoring the stored "
                                                                "\"fader_mode\" value \"%1\"")
                                                     .arg(c.stored.toString())),
                  c.warned);
        EXPECT_EQ(capture.contains(QtWarningMsg, QStringLiteral("ConsoleSettingsBase: ignoring the stored "
                                                                "\"console_mode\" value \"%1\"")
                                                     .arg(c.stored.toString())),
                  c.warned);
    }
}

TEST_F(ConsoleSettingsBaseTest, RackUpdateGoesToTheCoreAndIsAlwaysAnnounced)
{
    auto coreSettings = core();
    DesktopSettings settings(coreSettings, nullptr);
    QSignalSpy changed(&settings, &ConsoleSettingsBase::automaticV2424RackUpdateChanged);

    // True is already the value in force, so the core stores nothing, yet the signal is still
    // sent. A listener therefore cannot take the signal as proof of a change.
    settings.setAutomaticV2424RackUpdate(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(QSettings(QStringLiteral("Quorvel"), QStringLiteral("CoreConsoleSettings"))
                     .contains("v2424_rack_auto_update"));

    settings.setAutomaticV2424RackUpdate(false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(coreSettings->automaticV2424RackUpdateEnabled());
    EXPECT_FALSE(settings.automaticV2424RackUpdate());
    // A new core object is made here, so this false comes from the store. The two lines above read
    // the object that was just changed.
    EXPECT_FALSE(DesktopSettings(core(), nullptr).automaticV2424RackUpdate());
}

TEST_F(ConsoleSettingsBaseTest, LoggingLevelCyclesInDeveloperMode)
{
    // Set before core() is called, so the core settings are made and loaded in developer mode.
    info.developerMode = true;
    auto coreSettings = core();
    coreSettings->setExoLoggingLevel(LoggingLevel::Debug);
    DesktopSettings settings(coreSettings, nullptr);
    QSignalSpy changed(&settings, &ConsoleSettingsBase::exoLoggingLevelChanged);

    // Starting from Debug, three toggles go to Info, Warning and back to Debug, which closes the
    // cycle.
    const LoggingLevel expected[] = {LoggingLevel::Info, LoggingLevel::Warning, LoggingLevel::Debug};
    for (int call = 0; call < 3; ++call) {
        settings.toggleExoLoggingLevel();
        EXPECT_EQ(coreSettings->exoLoggingLevel(), expected[call]) << call;
        // The scene has an enumeration of its own for the levels, so the two are compared as
        // numbers.
        EXPECT_EQ(static_cast<int>(settings.exoLoggingLevel()), static_cast<int>(expected[call])) << call;
        EXPECT_EQ(changed.count(), call + 1);
    }
}

TEST_F(ConsoleSettingsBaseTest, OutsideDeveloperModeEveryToggleStoresWarning)
{
    auto coreSettings = core();
    DesktopSettings settings(coreSettings, nullptr);
    QSignalSpy changed(&settings, &ConsoleSettingsBase::exoLoggingLevelChanged);
    QSettings coreStore(QStringLiteral("Quorvel"), QStringLiteral("CoreConsoleSettings"));

    for (int call = 1; call <= 2; ++call) {
        settings.toggleExoLoggingLevel();
        // Every toggle stores 2, while the level reported stays at Info. The stored level and the
        // one in force differ here, and the signal is sent all the same.
        EXPECT_EQ(coreStore.value(Kestrune::Core::ConsoleSettings::ExoLoggingLevelKey).toInt(), 2) << call;
        EXPECT_EQ(settings.exoLoggingLevel(), ConsoleSettingsBase::LoggingLevel::Info) << call;
        EXPECT_EQ(changed.count(), call);
    }
}

TEST_F(ConsoleSettingsBaseTest, PatternsAcceptWhatTheyDescribe)
{
    const DesktopSettings settings(core(), nullptr);
    using Pattern = QRegExp (IConsoleSettings::*)() const;
    // The refused texts sit just past a limit. In "24:00" a leading 2 may be followed only by 0 to
    // 3. Years run from 2010 to 2029, so 2030 fails. For 256, 25[0-5] does not fit the 6, and the
    // shorter match 25 leaves that 6 where a dot must follow. "192.168.1" has two dotted groups
    // where three are needed. File names need at least one character and allow neither space, dot
    // nor slash, so "../etc" fails while a lone "-" passes.
    const struct
    {
        Pattern pattern;
        const char* text;
        bool accepted;
    } cases[] = {
        {&IConsoleSettings::timeRegExp, "9:05", true},
        {&IConsoleSettings::timeRegExp, "23:59", true},
        {&IConsoleSettings::timeRegExp, "09:05", true},
        {&IConsoleSettings::timeRegExp, "24:00", false},
        {&IConsoleSettings::timeRegExp, "12:60", false},
        {&IConsoleSettings::dateRegExp, "2021-3-7", true},
        {&IConsoleSettings::dateRegExp, "2029-12-31", true},
        {&IConsoleSettings::dateRegExp, "2010-01-01", true},
        {&IConsoleSettings::dateRegExp, "2030-01-01", false},
        {&IConsoleSettings::dateRegExp, "2021-13-01", false},
        {&IConsoleSettings::dateRegExp, "2021-12-32", false},
        {&IConsoleSettings::ipAddressRegExp, "192.168.0.255", true},
        {&IConsoleSettings::ipAddressRegExp, "0.0.0.0", true},
        {&IConsoleSettings::ipAddressRegExp, "192.168.256.1", false},
        {&IConsoleSettings::ipAddressRegExp, "192.168.1", false},
        {&IConsoleSettings::fileNameRegExp, "", false},
        {&IConsoleSettings::fileNameRegExp, "my session", false},
        {&IConsoleSettings::fileNameRegExp, "show.session", false},
        {&IConsoleSettings::fileNameRegExp, "../etc", false},
        {&IConsoleSettings::fileNameRegExp, "Show_2-A&B@(FOH)", true},
        {&IConsoleSettings::fileNameRegExp, "-", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The brackets are needed because a call binds more tightly than the .* operator.
        const QRegExp pattern = (settings.*c.pattern)();
        EXPECT_EQ(pattern.caseSensitivity(), Qt::CaseSensitive);
        EXPECT_EQ(pattern.patternSyntax(), QRegExp::RegExp);
        // exactMatch() already demands the whole text; the anchors in the patterns matter to code
        // that searches with them.
        EXPECT_EQ(pattern.exactMatch(QString::fromLatin1(c.text)), c.accepted);
    }
    // The wording of the patterns is fixed as well, so an edit that still passes the cases above
    // fails here and has to be repeated in these strings.
    EXPECT_EQ(settings.fileNameRegExp().pattern(), QStringLiteral(R"(^[\w-\&\@\(\)]+$)"));
    EXPECT_EQ(settings.ipAddressRegExp().pattern(),
              QStringLiteral(
                  R"(^(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$)"));
    EXPECT_EQ(settings.timeRegExp().pattern(), QStringLiteral(R"(^([0,1]?\d|2[0-3])\:[0-5]\d$)"));
    EXPECT_EQ(settings.dateRegExp().pattern(),
              QStringLiteral(R"(^20[1,2]\d\-(0?[1-9]|1[012])\-(0?[1-9]|[12][0-9]|3[01])$)"));

    // Each call builds a new pattern: a match leaves no state behind for the next reader.
    QRegExp used = settings.timeRegExp();
    used.indexIn(QStringLiteral("7:30"));
    EXPECT_TRUE(settings.timeRegExp().cap(0).isEmpty());
}

TEST_F(ConsoleSettingsBaseTest, StoreIsHandedToTheGivenFunction)
{
    DesktopSettings settings(core(), nullptr);
    QString application;
    // The function has run by the time accessSettings() returns, so capturing a local by reference
    // is fine and the name can be checked at once.
    settings.accessSettings([&](QSettings& store) { application = store.applicationName(); });
    EXPECT_EQ(application, QStringLiteral("DesktopSettings"));
    // An empty function is not skipped: calling it throws, and the exception reaches the caller.
    EXPECT_THROW(settings.accessSettings(std::function<void(QSettings&)>()), std::bad_function_call);
}

TEST_F(ConsoleSettingsBaseTest, EnumerationsAreKnownByTheirFullNames)
{
    // The program makes them known with its uncreatable types.
    Kestrune::UI::SettingsModule::registerUncreatables();
    // Types are looked up by text here, so registration has to come first; an unknown name gives
    // UnknownType. The text must be the full name with its namespaces.
    const int fader = QMetaType::type("Kestrune::UI::IConsoleSettings::FaderMode");
    const int model = QMetaType::type("Kestrune::UI::IConsoleSettings::ConsoleType");
    ASSERT_NE(fader, QMetaType::UnknownType);
    ASSERT_NE(model, QMetaType::UnknownType);
    // The name and the C++ type must lead to the same id, or a value stored under one would not be
    // recognised under the other.
    EXPECT_EQ(fader, qMetaTypeId<IConsoleSettings::FaderMode>());
    EXPECT_EQ(QMetaType::sizeOf(fader), 4);
    EXPECT_TRUE(QMetaType::typeFlags(model) & QMetaType::IsEnumeration);
    // For an enumeration declared to the meta-object system, Qt gives the meta-object of the class
    // around it.
    EXPECT_EQ(QMetaType::metaObjectForType(model), &IConsoleSettings::staticMetaObject);
    // convert() changes the variant in place from a plain number to the enumeration, and 1 becomes
    // the M60.
    QVariant stored(1);
    ASSERT_TRUE(stored.convert(model));
    EXPECT_EQ(stored.value<IConsoleSettings::ConsoleType>(), IConsoleSettings::QuorvelM60);
}

} // namespace
