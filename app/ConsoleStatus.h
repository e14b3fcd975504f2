#pragma once

#include "app/EepromUtil.h"
#include "core/console/HardwarePlatform.h"
#include "core/console/IConsoleInfo.h"

#include <QDate>
#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class IEepromDevice;
class QRegExpValidator;

namespace Kestrune::UI {

// The console's status for the scene and the core: its identity record, where it runs,
// developer mode and its network address. Lives in the GUI thread.
class ConsoleStatus : public QObject, public Kestrune::Core::IConsoleInfo
{
    Q_OBJECT
    Q_PROPERTY(bool isConsole READ isConsole CONSTANT)
    Q_PROPERTY(bool inDeveloperMode READ inDeveloperMode CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString product READ product NOTIFY eepromChanged)
    Q_PROPERTY(QString serial READ serial NOTIFY eepromChanged)
    Q_PROPERTY(QDate birthday READ birthday NOTIFY eepromChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY eepromChanged)
    Q_PROPERTY(QRegExpValidator* validator READ validator CONSTANT)
    Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY ipAddressChanged)

public:
    // The addresses of the console's network interfaces, in the order they are held.
    using AddressSource = std::function<QList<QHostAddress>()>;

    // The desktop identity record and the machine's own interfaces, read again whenever
    // Qt's network configuration manager reports a change.
    ConsoleStatus(bool developerMode, QObject* parent);
    // The seam of the tests: their identity device and their address list; nothing
    // watches the network, refreshNetworkInterfaces() reads the list again.
    ConsoleStatus(bool developerMode, std::shared_ptr<IEepromDevice> device, AddressSource addresses,
                  QObject* parent = nullptr);
    ~ConsoleStatus() override;

    int consoleType() const override;
    QString consoleName() const override;
    bool inDeveloperMode() const override;

    Kestrune::Core::HardwarePlatform platform() const;
    bool isConsole() const;

    QString name() const;
    QString product() const;
    QString serial() const;
    QDate birthday() const;
    bool isValid() const;
    QRegExpValidator* validator() const;
    EepromUtil* eeprom();

    QHostAddress currentIpAddress() const;
    // The current address as text; empty while there is none.
    QString ipAddress() const;

    Q_INVOKABLE void setName(const QString& name);
    // The serial is taken by value: the validator may adjust its own copy.
    Q_INVOKABLE void initialiseEeprom(const QString& productType, QString serialNumber);
    Q_INVOKABLE void reset();

    // IPv4 addresses of the interfaces that are up, running and not loopback.
    static QList<QHostAddress> networkInterfaceAddresses();

public slots:
    // Reads the address list again; from another thread the read is moved to the GUI thread.
    void refreshNetworkInterfaces();

signals:
    void eepromChanged();
    void nameChanged();
    void ipAddressChanged(const QHostAddress& address);

private:
    void watchNetworkConfiguration();

    EepromUtil m_eeprom;
    bool m_developerMode;
    AddressSource m_addressSource;
    QList<QHostAddress> m_addresses;
};

} // namespace Kestrune::UI

// The address travels in ipAddressChanged; Qt Network leaves it unregistered.
Q_DECLARE_METATYPE(QHostAddress)
