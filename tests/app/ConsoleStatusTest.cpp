/*
 * Checks the identity and the network address that ConsoleStatus reports through its getters, Qt
 * properties, signals and calls by name. Tests that need to steer the input use StatusOverSeams,
 * which puts a recording EEPROM device and a plain address list behind the status. A new record
 * counts once eeprom()->readData() has run, and a new address list once refreshNetworkInterfaces()
 * has. So these tests set the input, attach a spy, trigger the read and then check both the values
 * and the number of signals.
 */
#include "app/ConsoleStatus.h"

#include "core/console/ConsoleSettings.h"
#include "tests/support/RecordingEepromDevice.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using Kestrune::UI::ConsoleStatus;

namespace {

// A status over a recording identity device and an address list the test changes.
struct StatusOverSeams
{
    // The order of the members matters: status is built last because it takes the device and a
    // lambda that reads addresses through this. It is also destroyed first, so the lambda never
    // outlives the list.
    std::shared_ptr<RecordingEepromDevice> device = std::make_shared<RecordingEepromDevice>();
    QList<QHostAddress> addresses;
    ConsoleStatus status{false, device, [this] { return addresses; }};
};

// An identity record as the device would hold it, made by the writer itself.
QByteArray identityRecord(const QString& product)
{
    // The bytes come from a real initialiseEeprom call on a separate device, so the layout is the
    // writer's own and the device under test records no write.
    auto writer = std::make_shared<RecordingEepromDevice>();
    EepromUtil util(writer);
    QString serial = QStringLiteral("2123451903");
    util.initialiseEeprom(QStringLiteral("M40"), serial);
    // The hash at the end is cut off, since it was made for the product M40 and the product
    // changes next.
    QByteArray data = writer->written.value(0).left(EepromUtil::RecordSize - EepromUtil::HashSize);
    // The product field starts right after the name. It is padded with spaces to its full size,
    // and the last argument cuts a longer product, so the record keeps its length.
    data.replace(EepromUtil::NameSize, EepromUtil::ProductSize,
                 product.toLatin1().leftJustified(EepromUtil::ProductSize, ' ', true));
    // The hash is worked out again over the changed bytes, so that it matches the product now in
    // the record.
    return data + EepromUtil::calculateHash(data);
}

TEST(ConsoleStatusTest, DesktopIdentityAndDeveloperFlag)
{
    QObject parent;
    // The parent deletes this status when it goes out of scope at the end of the test.
    auto* status = new ConsoleStatus(true, &parent);
    EXPECT_TRUE(status->inDeveloperMode());
    EXPECT_EQ(static_cast<int>(status->platform()), 1);
    EXPECT_EQ(status->consoleType(), 0);
    EXPECT_EQ(status->consoleName(), QStringLiteral("M40 Desktop Software"));
    EXPECT_FALSE(status->property("isConsole").toBool());
    EXPECT_TRUE(status->property("inDeveloperMode").toBool());
    EXPECT_TRUE(status->property("isValid").toBool());
    EXPECT_EQ(status->property("product").toString(), QStringLiteral("M40"));
    EXPECT_EQ(status->property("serial").toString(), QStringLiteral("0000000000"));
    EXPECT_EQ(status->property("name").toString(), QStringLiteral("M40 Desktop Software"));
    EXPECT_EQ(status->property("birthday").toDate(), QDate::currentDate());
    EXPECT_NE(status->validator(), nullptr);

    EXPECT_FALSE(ConsoleStatus(false, &parent).inDeveloperMode());
}

TEST(ConsoleStatusTest, ConsoleSettingsReportTheIdentityOfTheStatus)
{
    ConsoleStatus status(false, nullptr);
    Kestrune::Core::ConsoleSettings settings(&status);
    EXPECT_EQ(settings.consoleType(), 0);
    EXPECT_EQ(settings.consoleName(), QStringLiteral("M40 Desktop Software"));
}

TEST(ConsoleStatusTest, ConsoleTypeFollowsTheProductOfTheRecord)
{
    // The type follows the whole product name without regard to case: "m60" counts as "M60", while
    // "M600", which only begins with it, gives 0 like "M40" and an empty product.
    const struct
    {
        const char* product;
        int type;
    } cases[] = {{"M60", 1}, {"m60", 1}, {"M40", 0}, {"M600", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        StatusOverSeams seams;
        seams.device->contents = identityRecord(QString::fromLatin1(c.product));
        // The spy has to be in place before readData, which is what emits the signal.
        QSignalSpy changed(&seams.status, &ConsoleStatus::eepromChanged);
        seams.status.eeprom()->readData();
        // The record holds the product padded with spaces, and the status gives it back without
        // them.
        EXPECT_EQ(seams.status.product(), QString::fromLatin1(c.product));
        EXPECT_EQ(seams.status.consoleType(), c.type);
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST(ConsoleStatusTest, IdentityCallsReachTheRecord)
{
    StatusOverSeams seams;
    QSignalSpy nameChanged(&seams.status, &ConsoleStatus::nameChanged);
    // No readData follows here: the getters below must show the new record straight after the
    // call. The device must have seen exactly one write.
    seams.status.initialiseEeprom(QStringLiteral("M60"), QStringLiteral("2123451903"));
    EXPECT_EQ(seams.status.product(), QStringLiteral("M60"));
    EXPECT_EQ(seams.status.serial(), QStringLiteral("2123451903"));
    EXPECT_EQ(seams.status.birthday(), QDate(2019, 3, 1));
    EXPECT_EQ(seams.status.consoleType(), 1);
    EXPECT_EQ(seams.device->written.size(), 1);

    // Renaming and resetting the record do nothing on the desktop.
    seams.status.setName(QStringLiteral("FOH"));
    seams.status.reset();
    EXPECT_EQ(seams.status.name(), QStringLiteral("M40 Desktop Software"));
    EXPECT_EQ(nameChanged.count(), 0);

    // The scene calls them by name.
    EXPECT_TRUE(QMetaObject::invokeMethod(&seams.status, "initialiseEeprom", Q_ARG(QString, QStringLiteral("M40")),
                                          Q_ARG(QString, QStringLiteral("2123451903"))));
    EXPECT_EQ(seams.status.product(), QStringLiteral("M40"));
}

TEST(ConsoleStatusTest, CurrentAddressIsTheFirstThatIsNotNull)
{
    StatusOverSeams seams;
    // With an empty list the address is null and its text is empty; neither is an error.
    EXPECT_TRUE(seams.status.currentIpAddress().isNull());
    EXPECT_EQ(seams.status.ipAddress(), QString());

    seams.addresses = {QHostAddress(), QHostAddress(QStringLiteral("10.0.0.5")),
                       QHostAddress(QStringLiteral("192.168.1.2"))};
    QSignalSpy changed(&seams.status, &ConsoleStatus::ipAddressChanged);
    seams.status.refreshNetworkInterfaces();
    EXPECT_EQ(seams.status.currentIpAddress(), QHostAddress(QStringLiteral("10.0.0.5")));
    EXPECT_EQ(seams.status.property("ipAddress").toString(), QStringLiteral("10.0.0.5"));
    // An assertion that stops the test, because the next line reads the arguments of the first
    // signal.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QHostAddress>(), QHostAddress(QStringLiteral("10.0.0.5")));

    // The same list, or one whose first address stays, changes nothing.
    seams.status.refreshNetworkInterfaces();
    seams.addresses.removeLast();
    seams.status.refreshNetworkInterfaces();
    EXPECT_EQ(changed.count(), 1);

    seams.addresses.clear();
    seams.status.refreshNetworkInterfaces();
    // Losing the last address is a change too, reported once with a null address.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_TRUE(changed.at(1).at(0).value<QHostAddress>().isNull());
    EXPECT_EQ(seams.status.ipAddress(), QString());
}

TEST(ConsoleStatusTest, AddressChangeReportedFromAnotherThreadArrivesInTheGuiThread)
{
    StatusOverSeams seams;
    QThread* signalThread = nullptr;
    int emitted = 0;
    // The connection has no context object, so the lambda runs directly in whichever thread emits.
    // That is what lets it record the emitting thread.
    QObject::connect(&seams.status, &ConsoleStatus::ipAddressChanged, [&] {
        signalThread = QThread::currentThread();
        ++emitted;
    });
    seams.addresses = {QHostAddress(QStringLiteral("10.0.0.5"))};
    // Joining first means the worker is done with the list and with its call before the check
    // below, while this thread has not yet handled any events.
    std::thread([&] { seams.status.refreshNetworkInterfaces(); }).join();
    // The read waits for the GUI thread.
    EXPECT_EQ(emitted, 0);
    // qWaitFor runs this thread's event loop, which the queued read needs in order to happen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return emitted > 0; }, 5000));
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(signalThread, QThread::currentThread());
}

TEST(ConsoleStatusTest, MachineAddressesAreRunningIpv4NonLoopbackOnes)
{
    // The addresses depend on the machine running the test, so only their properties are checked;
    // with no address the loop has nothing to check.
    for (const QHostAddress& address : ConsoleStatus::networkInterfaceAddresses()) {
        EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol);
        EXPECT_FALSE(address.isLoopback());
    }
}

} // namespace
