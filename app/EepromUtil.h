#pragma once

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>

#include <memory>

class IEepromDevice;
class QRegExpValidator;

// Reader and writer of the console identity record: 128 bytes of fixed-width text fields
// (name, product type, serial number) followed by a 40-character integrity hash.
// On the desktop the object starts with fixed defaults and marks itself valid.
class EepromUtil : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY eepromChanged)
    Q_PROPERTY(QString product READ product NOTIFY eepromChanged)
    Q_PROPERTY(QString serial READ serial NOTIFY eepromChanged)
    Q_PROPERTY(QDate birthday READ birthday NOTIFY eepromChanged)
    Q_PROPERTY(QRegExpValidator* validator READ validator CONSTANT)

public:
    static constexpr int RecordSize = 128;
    static constexpr int HashSize = 40;
    static constexpr int NameSize = 32;
    static constexpr int ProductSize = 8;
    static constexpr int SerialSize = 10;
    static const char* const DevicePath;

    explicit EepromUtil(QObject* parent = nullptr);
    // The device seam; the one-argument constructor uses the desktop device.
    EepromUtil(std::shared_ptr<IEepromDevice> device, QObject* parent = nullptr);
    ~EepromUtil() override;

    QString name() const;
    QString product() const;
    QString serial() const;
    QDate birthday() const;
    QRegExpValidator* validator() const;

    bool isValid() const;
    void setIsValid(bool valid);

    QByteArray readEeprom(const QString& devicePath);
    void readData();
    static QByteArray calculateHash(const QByteArray& data);
    void parseData(const QByteArray& data);
    void extractDate();
    void writeEeprom();

    Q_INVOKABLE void initialiseEeprom(const QString& productType, QString& serialNumber);
    Q_INVOKABLE void setName(const QString& name);
    Q_INVOKABLE void reset();

signals:
    void eepromChanged();
    void nameChanged();

private:
    std::shared_ptr<IEepromDevice> m_device;
    std::unique_ptr<QRegExpValidator> m_validator;
    bool m_valid = true;
    int m_recordSize = RecordSize;
    QString m_name;
    QString m_product;
    QString m_serial;
    QDate m_birthday;
};
