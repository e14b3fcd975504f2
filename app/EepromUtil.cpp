/*
 * Keeps a device's identity (name, product, serial and a birthday derived from the serial) and
 * converts it to and from a fixed-layout record. Reading checks the hash at the end of the record
 * before any field is decoded; writing pads the fields, appends the same hash and passes the image
 * to the IEepromDevice. Built-in desktop values apply until a record is read or initialiseEeprom()
 * accepts new ones.
 */
#include "app/EepromUtil.h"

#include "app/DesktopEepromDevice.h"

#include <QCryptographicHash>
#include <QRegExp>
#include <QRegExpValidator>

const char* const EepromUtil::DevicePath = "/dev/eeprom";

namespace {
// Ten characters: a 2 or 3, five digits, a two-digit year from 15 to 29 and a month from 01 to 12.
// The positions below index into this layout.
const QString kSerialPattern = QStringLiteral("[2-3][0-9]{5}(1[5-9]|2\\d)(0[1-9]|1[012])");
const QString kDesktopName = QStringLiteral("M40 Desktop Software");
const QString kDesktopProduct = QStringLiteral("M40");
const QString kDesktopSerial = QStringLiteral("0000000000");
constexpr int kSerialYearPosition = 6;
constexpr int kSerialMonthPosition = 8;
constexpr int kBirthdayBaseYear = 2000;
constexpr int kGeneratedNameSerialDigits = 6;

// A field ends at its first NUL byte; surrounding and repeated white space is folded.
QString decodeField(const QByteArray& data, int offset, int size)
{
    // mid() past the end yields no bytes, so a short record decodes to empty fields and not to an
    // error.
    QByteArray field = data.mid(offset, size);
    const int nul = field.indexOf('\0');
    if (nul >= 0)
        field.truncate(nul);
    return QString::fromLatin1(field).simplified();
}

QByteArray encodeField(const QString& text, int size)
{
    // The last argument also cuts longer text, so the result is exactly size bytes and the next
    // field starts at its fixed offset. The padding disappears again in decodeField().
    return text.toLatin1().leftJustified(size, ' ', true);
}
} // namespace

EepromUtil::EepromUtil(QObject* parent)
    : EepromUtil(std::make_shared<DesktopEepromDevice>(), parent)
{
}

EepromUtil::EepromUtil(std::shared_ptr<IEepromDevice> device, QObject* parent)
    : QObject(parent)
    , m_device(std::move(device))
    , m_validator(std::make_unique<QRegExpValidator>(
          QRegExp(kSerialPattern, Qt::CaseSensitive, QRegExp::RegExp)))
    , m_valid(true)
    , m_name(kDesktopName)
    , m_product(kDesktopProduct)
    , m_serial(kDesktopSerial)
    , m_birthday(QDate::currentDate())
{
}

EepromUtil::~EepromUtil() = default;

QString EepromUtil::name() const { return m_name; }
QString EepromUtil::product() const { return m_product; }
QString EepromUtil::serial() const { return m_serial; }
QDate EepromUtil::birthday() const { return m_birthday; }
QRegExpValidator* EepromUtil::validator() const { return m_validator.get(); }
bool EepromUtil::isValid() const { return m_valid; }

void EepromUtil::setIsValid(bool valid)
{
    m_valid = valid;
    emit eepromChanged();
}

QByteArray EepromUtil::readEeprom(const QString& devicePath)
{
    return m_device ? m_device->read(devicePath) : QByteArray();
}

void EepromUtil::readData()
{
    // No bytes means there is no record: values and validity stay as they are and no signal is
    // sent.
    const QByteArray raw = readEeprom(QString::fromLatin1(DevicePath));
    if (raw.isEmpty())
        return;

    const QByteArray data = raw.size() > HashSize ? raw.left(raw.size() - HashSize) : QByteArray();
    const QByteArray storedHash = raw.right(HashSize);
    // The hash is checked before parsing, so a damaged record changes only the validity and leaves
    // the identity fields untouched.
    if (calculateHash(data) != storedHash) {
        qWarning("%s", qPrintable(QStringLiteral("EEPROM: Data is corrupt, invalid or missing: \"%1\"")
                                      .arg(QString::fromLatin1(data.toHex()))));
        m_valid = false;
        emit eepromChanged();
        return;
    }
    parseData(data);
}

QByteArray EepromUtil::calculateHash(const QByteArray& data)
{
    // The hash covers the data followed by its own base64 text. SHA-224 gives 28 bytes, which
    // become 40 base64 characters, and HashSize has to match that length. Changing any step here
    // makes existing records fail the check in readData().
    const QByteArray salted = data + data.toBase64();
    return QCryptographicHash::hash(salted, QCryptographicHash::Sha224).toBase64();
}

void EepromUtil::parseData(const QByteArray& data)
{
    m_name = decodeField(data, 0, NameSize);
    emit nameChanged();
    m_product = decodeField(data, NameSize, ProductSize);
    m_serial = decodeField(data, NameSize + ProductSize, SerialSize);
    // Without a serial there is no date to derive, so birthday and validity keep their earlier
    // values and eepromChanged is not emitted.
    if (m_serial.isEmpty())
        return;
    extractDate();
    m_valid = true;
    emit eepromChanged();
}

void EepromUtil::extractDate()
{
    // toInt() yields 0 for text that is no number: the year then becomes 2000, and a
    // month outside 1..12 gives an invalid date.
    const int year = kBirthdayBaseYear + m_serial.mid(kSerialYearPosition, 2).toInt();
    const int month = m_serial.mid(kSerialMonthPosition, 2).toInt();
    // The serial carries no day, so the first of the month is used: 2123451907 has 19 and 07 at
    // positions 6 and 8, giving 1 July 2019.
    m_birthday = QDate(year, month, 1);
}

void EepromUtil::writeEeprom()
{
    // Product M40 with serial 2123451907 gives the name M40-212345.
    if (m_name.isEmpty())
        m_name = QStringLiteral("%1-%2").arg(m_product, m_serial.left(kGeneratedNameSerialDigits));

    QByteArray image;
    image.reserve(m_recordSize);
    image += encodeField(m_name, NameSize);
    image += encodeField(m_product, ProductSize);
    image += m_serial.left(SerialSize).toLatin1();
    // Pads the payload up to where the hash begins. This must happen before hashing, because
    // readData() hashes everything ahead of the stored hash, padding included.
    image = image.leftJustified(m_recordSize - HashSize, ' ');
    image += calculateHash(image);

    if (m_device)
        m_device->write(QString::fromLatin1(DevicePath), image);
}

void EepromUtil::initialiseEeprom(const QString& productType, QString& serialNumber)
{
    // An identity that already matches is neither checked nor written again.
    if (m_product == productType && m_serial == serialNumber)
        return;

    if (productType.isEmpty()) {
        qWarning("EEPROM: User-entered product type is invalid. Aborting initialisation of EEPROM");
        return;
    }

    // Both inputs are checked before anything is stored, so a refused serial leaves the
    // record exactly as it was.
    int cursor = 0;
    // A serial that is merely the beginning of a good one, such as 212345, is Intermediate and
    // refused too. validate() takes both arguments by non-const reference, hence the cursor
    // variable.
    if (m_validator->validate(serialNumber, cursor) != QValidator::Acceptable) {
        qWarning("EEPROM: User-entered serial number is invalid. Aborting initialisation of EEPROM");
        return;
    }

    m_product = productType.left(ProductSize);
    m_serial = serialNumber.left(SerialSize);
    // Uses the new m_serial, so it has to follow that assignment.
    extractDate();
    writeEeprom();
}

void EepromUtil::setName(const QString&)
{
    // The desktop has no record to rename.
}

void EepromUtil::reset()
{
    // The desktop has no record to reset.
}
