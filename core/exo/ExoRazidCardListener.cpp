/*
 * Hands every report from a RAZID card straight to the object behind card(), converting only text
 * and version numbers on the way and keeping nothing itself.
 */
#include "core/exo/ExoRazidCardListener.h"

#include <QString>

namespace Kestrune::Core {

namespace {
QString fromUtf8(const std::string& text)
{
    // The length is passed explicitly, so a zero byte inside the text does not cut it short; bytes
    // that are not valid UTF-8 become replacement characters.
    return QString::fromUtf8(text.data(), int(text.size()));
}
} // namespace

void ExoRazidCardListener::serialNumberChanged(const std::string& serialNumber)
{
    card()->setRazidSerialNumber(fromUtf8(serialNumber));
}

void ExoRazidCardListener::deviceNameChanged(const std::string& name)
{
    card()->setRazidDeviceName(fromUtf8(name));
}

void ExoRazidCardListener::versionChanged(std::uint8_t major, std::uint8_t minor, std::uint8_t build)
{
    // The bytes promote to int, so arg() prints them as numbers, not characters: 2, 0 and 13 give
    // "2.0.13".
    card()->setRazidVersionNumber(QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build));
}

void ExoRazidCardListener::usbLogWriteResult(Quorvel::EXO::UsbLoqWriteResult result)
{
    card()->notifyRazidUsbLogWriteReult(result);
}

void ExoRazidCardListener::externalControlPortsChanged(std::uint16_t receivePort, std::uint16_t sendPort)
{
    card()->setRazidExternalControlPorts(receivePort, sendPort);
}

void ExoRazidCardListener::staticNetworkSetupChanged(std::uint32_t address,
                                                     std::uint32_t mask,
                                                     std::uint32_t gateway,
                                                     bool dhcp)
{
    card()->setRazidIpConfiguration(RazidIpConfigType::StaticSetup, address, mask, gateway, dhcp);
}

void ExoRazidCardListener::dynamicNetworkSetupChanged(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway)
{
    // Shares its setter with the static set-up, so the type tag tells them apart; this report
    // carries no DHCP flag, hence the fixed false.
    card()->setRazidIpConfiguration(RazidIpConfigType::DynamicSetup, address, mask, gateway, false);
}

} // namespace Kestrune::Core
