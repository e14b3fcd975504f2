/*
 * Reports what the console is and which network address it has. Identity questions and changes go
 * straight to the EepromUtil member, whose change signals are passed on as this object's own.
 * Addresses come from a replaceable source function: its list is kept in m_addresses, the first
 * usable entry counts as the current address, and refreshNetworkInterfaces reads the list again. A
 * change signal goes out when the current address differs from the one before.
 */
#include "app/ConsoleStatus.h"

#include "app/DesktopEepromDevice.h"

#include <QAbstractSocket>
#include <QMetaObject>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QThread>

// The bearer API is the only notice Qt 5 gives of a network change.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QNetworkConfigurationManager>
QT_WARNING_POP

namespace Kestrune::UI {

namespace {
const QString kLargerModelProduct = QStringLiteral("M60");
constexpr int kSmallerModel = 0;
constexpr int kLargerModel = 1;
} // namespace

ConsoleStatus::ConsoleStatus(bool developerMode, QObject* parent)
    : ConsoleStatus(developerMode, std::make_shared<DesktopEepromDevice>(), &ConsoleStatus::networkInterfaceAddresses,
                    parent)
{
    // The delegated constructor has already read the address list once, so a notice that arrives
    // from here on is compared with a real earlier state.
    watchNetworkConfiguration();
}

ConsoleStatus::ConsoleStatus(bool developerMode, std::shared_ptr<IEepromDevice> device, AddressSource addresses,
                             QObject* parent)
    : QObject(parent)
    , m_eeprom(std::move(device))
    , m_developerMode(developerMode)
    , m_addressSource(std::move(addresses))
{
    // Queued connections copy the address through Qt's meta-type system, which needs the type
    // registered at run time.
    qRegisterMetaType<QHostAddress>();
    connect(&m_eeprom, &EepromUtil::eepromChanged, this, &ConsoleStatus::eepromChanged);
    connect(&m_eeprom, &EepromUtil::nameChanged, this, &ConsoleStatus::nameChanged);
    if (m_addressSource)
        m_addresses = m_addressSource();
}

ConsoleStatus::~ConsoleStatus() = default;

int ConsoleStatus::consoleType() const
{
    // Upper-casing lets "m60" match "M60"; an empty or unknown product counts as the smaller
    // model, 0.
    return m_eeprom.product().toUpper() == kLargerModelProduct ? kLargerModel : kSmallerModel;
}

QString ConsoleStatus::consoleName() const
{
    return m_eeprom.name();
}

bool ConsoleStatus::inDeveloperMode() const
{
    return m_developerMode;
}

Kestrune::Core::HardwarePlatform ConsoleStatus::platform() const
{
    return Kestrune::Core::RunningPlatform;
}

bool ConsoleStatus::isConsole() const
{
    return platform() == Kestrune::Core::HardwarePlatform::Console;
}

QString ConsoleStatus::name() const { return m_eeprom.name(); }
QString ConsoleStatus::product() const { return m_eeprom.product(); }
QString ConsoleStatus::serial() const { return m_eeprom.serial(); }
QDate ConsoleStatus::birthday() const { return m_eeprom.birthday(); }
bool ConsoleStatus::isValid() const { return m_eeprom.isValid(); }
QRegExpValidator* ConsoleStatus::validator() const { return m_eeprom.validator(); }
EepromUtil* ConsoleStatus::eeprom() { return &m_eeprom; }

QHostAddress ConsoleStatus::currentIpAddress() const
{
    // Order decides: for a null entry, then A, then B, the answer is A.
    for (const QHostAddress& address : m_addresses) {
        if (!address.isNull())
            return address;
    }
    return QHostAddress();
}

QString ConsoleStatus::ipAddress() const
{
    const QHostAddress address = currentIpAddress();
    return address.isNull() ? QString() : address.toString();
}

void ConsoleStatus::setName(const QString& name)
{
    m_eeprom.setName(name);
}

void ConsoleStatus::initialiseEeprom(const QString& productType, QString serialNumber)
{
    m_eeprom.initialiseEeprom(productType, serialNumber);
}

void ConsoleStatus::reset()
{
    m_eeprom.reset();
}

QList<QHostAddress> ConsoleStatus::networkInterfaceAddresses()
{
    QList<QHostAddress> addresses;
    // The order of the interfaces and their entries is kept, and with it the choice of the current
    // address.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses << entry.ip();
        }
    }
    return addresses;
}

void ConsoleStatus::refreshNetworkInterfaces()
{
    // Returning after the queued call keeps m_addresses untouched by other threads; the slot then
    // runs again in this object's own thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &ConsoleStatus::refreshNetworkInterfaces, Qt::QueuedConnection);
        return;
    }
    // Without a source the list stays as it is and no signal follows.
    if (!m_addressSource)
        return;
    const QHostAddress before = currentIpAddress();
    m_addresses = m_addressSource();
    const QHostAddress after = currentIpAddress();
    // A list A, B that becomes A, C stays silent; one that becomes B, A reports B.
    if (after != before)
        emit ipAddressChanged(after);
}

void ConsoleStatus::watchNetworkConfiguration()
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    auto* manager = new QNetworkConfigurationManager(this);
    // One network change can raise several of these notices; the slot compares addresses, so
    // repeats stay silent.
    connect(manager, &QNetworkConfigurationManager::configurationAdded, this,
            &ConsoleStatus::refreshNetworkInterfaces);
    connect(manager, &QNetworkConfigurationManager::configurationRemoved, this,
            &ConsoleStatus::refreshNetworkInterfaces);
    connect(manager, &QNetworkConfigurationManager::configurationChanged, this,
            &ConsoleStatus::refreshNetworkInterfaces);
    connect(manager, &QNetworkConfigurationManager::onlineStateChanged, this,
            &ConsoleStatus::refreshNetworkInterfaces);
    QT_WARNING_POP
}

} // namespace Kestrune::UI
