/*
 * Tests the EEPROM record of the device: how EepromUtil validates, writes, hashes, reads and
 * rejects it. RecordingEepromDevice takes the place of the hardware, handing out its contents on a
 * read and collecting the images written to it. As the tests build it, a record is 88 bytes of
 * space-padded text (name 32, product 8, serial 10, the rest blank) followed by a 40-byte hash
 * over those 88 bytes. The tests go both ways, from initialiseEeprom to the written image and from
 * a prepared image through readData to the fields and signals.
 */
#include "app/EepromUtil.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingEepromDevice.h"

#include <QRegExpValidator>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QString kCorruptPrefix = QStringLiteral("EEPROM: Data is corrupt, invalid or missing: ");
const QString kSerialRefused =
    QStringLiteral("EEPROM: User-entered serial number is invalid. Aborting initialisation of EEPROM");
const QString kProductRefused =
    QStringLiteral("EEPROM: User-entered product type is invalid. Aborting initialisation of EEPROM");

class EepromUtilTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingEepromDevice> device = std::make_shared<RecordingEepromDevice>();
    EepromUtil eeprom{device};

    // A record made by the writer itself, so the read path is checked against the write path.
    QByteArray writtenRecord(const QString& name, const QString& product, QString serial)
    {
        // A separate device and writer are used, so the fixture's own device keeps an empty list
        // of written images and its object keeps its defaults.
        auto writerDevice = std::make_shared<RecordingEepromDevice>();
        EepromUtil writer(writerDevice);
        writer.initialiseEeprom(product, serial);
        EXPECT_EQ(writerDevice->written.size(), 1);
        QByteArray image = writerDevice->written.value(0);
        if (!name.isEmpty()) {
            QByteArray data = image.left(EepromUtil::RecordSize - EepromUtil::HashSize);
            // Padding and cutting the name to exactly NameSize keeps the product and serial at
            // their offsets. The hash covers the name too, so it has to be made again after the
            // replacement or the record would read as corrupt.
            data.replace(0, EepromUtil::NameSize, name.toLatin1().leftJustified(EepromUtil::NameSize, ' ', true));
            image = data + EepromUtil::calculateHash(data);
        }
        return image;
    }
};

TEST_F(EepromUtilTest, DesktopDefaultsWithoutReadingTheDevice)
{
    EepromUtil desktop;
    EXPECT_EQ(desktop.name(), QStringLiteral("M40 Desktop Software"));
    EXPECT_EQ(desktop.product(), QStringLiteral("M40"));
    EXPECT_EQ(desktop.serial(), QStringLiteral("0000000000"));
    EXPECT_EQ(desktop.birthday(), QDate::currentDate());
    EXPECT_TRUE(desktop.isValid());
    EXPECT_TRUE(desktop.readEeprom(QStringLiteral("/dev/eeprom")).isEmpty());

    // The fixture's object was given a device, yet constructing it reads nothing; a read happens
    // when readData is called.
    EXPECT_TRUE(device->readPaths.isEmpty());
    EXPECT_TRUE(eeprom.isValid());
}

TEST_F(EepromUtilTest, HashIsBase64OfSha224OverDataAndItsBase64)
{
    EXPECT_EQ(EepromUtil::calculateHash("abc"), QByteArray("D3QPRxFDfaHcvmavSNfnazV9GZ8V9PrBX2gObA=="));
    // A SHA-224 digest is 28 bytes and its Base64 form 40 characters, so the size is the same for
    // empty input.
    EXPECT_EQ(EepromUtil::calculateHash(QByteArray()).size(), EepromUtil::HashSize);
}

TEST_F(EepromUtilTest, SerialValidation)
{
    struct Case
    {
        const char* serial;
        bool accepted;
        QDate birthday;
    };
    // The last four digits are year and month: 2123451903 ends in 19 and 03 and gives 1 March
    // 2019. The refused serials each break one rule: a first digit of 1, the year 14, the month
    // 13, nine digits, eleven digits and a letter.
    const Case cases[] = {
        {"2123451903", true, QDate(2019, 3, 1)},  {"3000002912", true, QDate(2029, 12, 1)},
        {"1123451903", false, {}},               {"2123451403", false, {}},
        {"2123451913", false, {}},               {"212345190", false, {}},
        {"21234519031", false, {}},              {"21234a1903", false, {}},
    };
    for (const Case& c : cases) {
        auto dev = std::make_shared<RecordingEepromDevice>();
        EepromUtil util(dev);
        LogCapture log;
        QString serial = QString::fromLatin1(c.serial);
        util.initialiseEeprom(QStringLiteral("M60"), serial);
        if (c.accepted) {
            EXPECT_EQ(util.serial(), serial) << c.serial;
            EXPECT_EQ(util.product(), QStringLiteral("M60")) << c.serial;
            EXPECT_EQ(util.birthday(), c.birthday) << c.serial;
            EXPECT_EQ(dev->written.size(), 1) << c.serial;
            EXPECT_TRUE(log.messages().isEmpty()) << c.serial;
        } else {
            EXPECT_EQ(log.messages(QtWarningMsg), QStringList{kSerialRefused}) << c.serial;
            EXPECT_EQ(util.serial(), QStringLiteral("0000000000")) << c.serial;
            // A refused serial leaves the product as it was too.
            EXPECT_EQ(util.product(), QStringLiteral("M40")) << c.serial;
            EXPECT_TRUE(dev->written.isEmpty()) << c.serial;
        }
    }
}

TEST_F(EepromUtilTest, InitialiseRefusesEmptyProductAndIgnoresUnchangedRecord)
{
    // The spy covers both blocks below, the refused product and the unchanged record, so one count
    // at the end shows that neither announced a change.
    QSignalSpy changed(&eeprom, &EepromUtil::eepromChanged);
    {
        LogCapture log;
        QString serial = QStringLiteral("2123451903");
        eeprom.initialiseEeprom(QString(), serial);
        EXPECT_EQ(log.messages(QtWarningMsg), QStringList{kProductRefused});
    }
    {
        LogCapture log;
        // These are the values the object already holds by default, so the call is accepted
        // without a warning but has nothing to write.
        QString serial = QStringLiteral("0000000000");
        eeprom.initialiseEeprom(QStringLiteral("M40"), serial);
        EXPECT_TRUE(log.messages().isEmpty());
    }
    EXPECT_TRUE(device->written.isEmpty());
    EXPECT_EQ(eeprom.product(), QStringLiteral("M40"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(EepromUtilTest, WrittenImageParsesBackToTheSameFields)
{
    QString serial = QStringLiteral("2987652211");
    eeprom.initialiseEeprom(QStringLiteral("M60-LONGPRODUCT"), serial);
    ASSERT_EQ(device->written.size(), 1);
    const QByteArray image = device->written.first();
    EXPECT_EQ(image.size(), EepromUtil::RecordSize);
    // Name, product and serial take 32 + 8 + 10 = 50 bytes; the remaining 38 of the 88 data bytes
    // must be blanks, because the hash is computed over them as well.
    EXPECT_EQ(image.mid(50, 38), QByteArray(38, ' '));
    // The product field holds eight characters, so M60-LONGPRODUCT is cut to M60-LONG, in the
    // object as well as in the image.
    EXPECT_EQ(eeprom.product(), QStringLiteral("M60-LONG"));

    auto reader = std::make_shared<RecordingEepromDevice>();
    reader->contents = image;
    EepromUtil parsed(reader);
    QSignalSpy nameSpy(&parsed, &EepromUtil::nameChanged);
    QSignalSpy changedSpy(&parsed, &EepromUtil::eepromChanged);
    parsed.readData();
    EXPECT_EQ(reader->readPaths, QStringList{QStringLiteral("/dev/eeprom")});
    EXPECT_EQ(parsed.name(), QStringLiteral("M40 Desktop Software"));
    EXPECT_EQ(parsed.product(), QStringLiteral("M60-LONG"));
    EXPECT_EQ(parsed.serial(), serial);
    // The serial 2987652211 ends in 22 and 11, hence November 2022; the day is set to the first.
    EXPECT_EQ(parsed.birthday(), QDate(2022, 11, 1));
    EXPECT_TRUE(parsed.isValid());
    // The name read back equals the default one, and nameChanged is still emitted once for the
    // read.
    EXPECT_EQ(nameSpy.count(), 1);
    EXPECT_EQ(changedSpy.count(), 1);
}

TEST_F(EepromUtilTest, EmptyNameIsMadeFromProductAndSerial)
{
    // A name of 32 blanks is read as an empty string, which is the state that makes the next
    // initialiseEeprom build a name.
    QByteArray data = QByteArray(32, ' ') + QByteArray("M40     ") + QByteArray("2999991501");
    data = data.leftJustified(88, ' ');
    device->contents = data + EepromUtil::calculateHash(data);
    eeprom.readData();
    ASSERT_TRUE(eeprom.name().isEmpty());

    QSignalSpy nameSpy(&eeprom, &EepromUtil::nameChanged);
    QString serial = QStringLiteral("2123451903");
    eeprom.initialiseEeprom(QStringLiteral("M40"), serial);
    ASSERT_EQ(device->written.size(), 1);
    // The name is the product, a dash and the first six digits of the serial, ten characters in
    // all, so 22 blanks fill the field of 32.
    EXPECT_TRUE(device->written.first().startsWith("M40-212345" + QByteArray(22, ' ')));
    EXPECT_EQ(eeprom.name(), QStringLiteral("M40-212345"));
    // Making up the name this way does not emit nameChanged, unlike reading a record.
    EXPECT_EQ(nameSpy.count(), 0);
}

TEST_F(EepromUtilTest, FieldsEndAtNulAndFoldWhiteSpace)
{
    QByteArray data = QByteArray("  Front   of   house  ").leftJustified(EepromUtil::NameSize, ' ');
    // The explicit length is needed because the text holds a NUL: without it the array would end
    // after M40 and the serial would move forward out of its place. The letters behind the NUL
    // must not appear in the product.
    data += QByteArray("M40\0XYZW", 8);
    data += "2123451903";
    data = data.leftJustified(88, ' ');
    device->contents = data + EepromUtil::calculateHash(data);
    eeprom.readData();
    EXPECT_EQ(eeprom.name(), QStringLiteral("Front of house"));
    EXPECT_EQ(eeprom.product(), QStringLiteral("M40"));
    EXPECT_EQ(eeprom.serial(), QStringLiteral("2123451903"));
    EXPECT_TRUE(eeprom.isValid());
}

TEST_F(EepromUtilTest, CorruptRecordIsLoggedAndInvalidated)
{
    struct Case
    {
        const char* label;
        QByteArray contents;
        QString expectedHex;
    };
    QByteArray good = writtenRecord(QStringLiteral("Stage"), QStringLiteral("M40"), QStringLiteral("2123451903"));
    QByteArray damaged = good;
    // Index 3 is the g of Stage. One changed data byte is enough, as the stored hash no longer
    // matches the 88 bytes before it.
    damaged[3] = 'X';
    // The log shows the data part in hex. A block of 40 bytes or fewer has no data in front of the
    // hash, so both short cases expect an empty text between the quotes.
    const Case cases[] = {
        {"damaged data", damaged, QString::fromLatin1(damaged.left(88).toHex())},
        {"short block", QByteArray("tooshort"), QString()},
        {"forty bytes", QByteArray(40, 'a'), QString()},
    };
    for (const Case& c : cases) {
        device->contents = c.contents;
        LogCapture log;
        // Each case starts from a valid state, since the one before left it invalid. This is done
        // before the spy exists, so that the spy counts just the change made by readData.
        eeprom.setIsValid(true);
        QSignalSpy changed(&eeprom, &EepromUtil::eepromChanged);
        eeprom.readData();
        EXPECT_FALSE(eeprom.isValid()) << c.label;
        EXPECT_EQ(changed.count(), 1) << c.label;
        EXPECT_EQ(log.messages(QtWarningMsg),
                  QStringList{kCorruptPrefix + QLatin1Char('"') + c.expectedHex + QLatin1Char('"')})
            << c.label;
        EXPECT_EQ(eeprom.serial(), QStringLiteral("0000000000")) << c.label;
    }
}

TEST_F(EepromUtilTest, FortyBytesHoldingTheEmptyHashVerify)
{
    // With exactly 40 bytes the data part is empty and the block is its hash, so the check passes.
    // The fields then come out empty and the object stays valid, whereas forty other bytes count
    // as corrupt.
    device->contents = EepromUtil::calculateHash(QByteArray());
    QSignalSpy nameSpy(&eeprom, &EepromUtil::nameChanged);
    QSignalSpy changed(&eeprom, &EepromUtil::eepromChanged);
    LogCapture log;
    eeprom.readData();
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(nameSpy.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(eeprom.name().isEmpty());
    EXPECT_EQ(eeprom.serial(), QString());
    EXPECT_TRUE(eeprom.isValid());
}

TEST_F(EepromUtilTest, EmptyDeviceChangesNothing)
{
    QSignalSpy changed(&eeprom, &EepromUtil::eepromChanged);
    QSignalSpy nameSpy(&eeprom, &EepromUtil::nameChanged);
    LogCapture log;
    eeprom.readData();
    // With nothing on the device, setName and reset leave the fields alone and emit nothing, just
    // like the read before them.
    eeprom.setName(QStringLiteral("Monitors"));
    eeprom.reset();
    EXPECT_EQ(changed.count() + nameSpy.count(), 0);
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(eeprom.name(), QStringLiteral("M40 Desktop Software"));
    EXPECT_TRUE(eeprom.isValid());
}

TEST_F(EepromUtilTest, DateFromSerialDigits)
{
    struct Case
    {
        const char* serial;
        QDate birthday;
    };
    // Reading takes the date as it comes, without the checks that initialiseEeprom makes. An
    // unreadable month or month 00 gives no date, while an unreadable year counts as 0, so
    // 212345xx05 becomes 1 May 2000.
    const Case cases[] = {{"2123452407", QDate(2024, 7, 1)},
                          {"21234519xx", QDate()},
                          {"212345xx05", QDate(2000, 5, 1)},
                          {"2123451900", QDate()}};
    for (const Case& c : cases) {
        QByteArray data = QByteArray("Desk").leftJustified(32, ' ') + QByteArray("M40").leftJustified(8, ' ') + c.serial;
        data = data.leftJustified(88, ' ');
        device->contents = data + EepromUtil::calculateHash(data);
        eeprom.readData();
        EXPECT_EQ(eeprom.birthday(), c.birthday) << c.serial;
        EXPECT_EQ(eeprom.birthday().isValid(), c.birthday.isValid()) << c.serial;
    }
}

} // namespace
