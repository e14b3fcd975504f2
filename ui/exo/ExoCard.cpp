/*
 * Presents the card behind one port to the scene. Getters ask the port's core card on each call
 * and turn codes, dates and modes into text, while setters pass the request to the port's card
 * controller and store nothing here. News travels the other way: connectCoreSignals ties the core
 * card's signals to this object's change signals, on which a view reads the getters again. The
 * update flags and percentages are the exception, being held here and kept current by the three
 * onUpdate handlers. The port must not be null and has to outlive this object.
 */
#include "ui/exo/ExoCard.h"

#include "core/io/ExoCard.h"
#include "core/io/ExoCardController.h"
#include "core/io/IExoPort.h"
#include "core/io/RazidIpConfig.h"
#include "ui/exo/RazidIpConfiguration.h"

#include "exo/ExoCardType.h"

#include <QDate>
#include <QHostAddress>
#include <QLocale>

QString MadiDeviceTypeToString(Quorvel::EXO::MadiDevice device)
{
    using Quorvel::EXO::MadiDevice;
    switch (device) {
    case MadiDevice::NoDevice: return QStringLiteral("No Device");
    case MadiDevice::Rack: return QStringLiteral("Rack");
    case MadiDevice::Console: return QStringLiteral("Console");
    case MadiDevice::Generic: return QStringLiteral("Generic");
    }
    // The callers cast a number reported by the card, which may match no enumerator, so the switch
    // can fall through to here. Leaving out a default case lets the compiler warn when a new
    // device type is not handled.
    return QStringLiteral("Unknown");
}

QString MadiTransmitModeToString(Quorvel::EXO::MadiTransmitMode mode)
{
    using Quorvel::EXO::MadiTransmitMode;
    switch (mode) {
    case MadiTransmitMode::Auto: return QStringLiteral("Auto");
    case MadiTransmitMode::Pilotra: return QStringLiteral("Pilotra");
    case MadiTransmitMode::Madi48K: return QStringLiteral("MADI 48K");
    case MadiTransmitMode::Madi96kSmux: return QStringLiteral("MADI 96K (SMUX)");
    case MadiTransmitMode::Madi96HighSpeed: return QStringLiteral("MADI 96K (HS)");
    // Both automatic modes read the same to the user, as do the two passthrough modes below.
    case MadiTransmitMode::AutoSmux: return QStringLiteral("Auto");
    case MadiTransmitMode::Passthrough:
    case MadiTransmitMode::Passthrough96kSmux: return QStringLiteral("Invalid PT");
    // Leaves the switch and shares the Unknown answer with numbers that match no enumerator.
    case MadiTransmitMode::Invalid: break;
    }
    return QStringLiteral("Unknown");
}

namespace Kestrune::UI {

using Kestrune::Core::ExoCardUpdateTarget;

namespace {

constexpr quint8 MadiPortA = 0;
constexpr quint8 MadiPortB = 1;
constexpr quint8 InputPortCount = 8;
// Input rates up to this are not a rate the card can run at.
constexpr quint32 LowestValidInputRate = 40000;
constexpr quint8 RazidCardCode = 36;

// Dates of FPGA images are kept as the card and the images write them. The card's date
// field is of fixed size and filled up with NUL bytes; a card without a date sends only those.
QString displayDate(QString text)
{
    // A QString can carry NUL characters, and the padding has to go before parsing because the
    // date format must match the whole text.
    const int end = text.indexOf(QChar(0));
    if (end >= 0)
        text.truncate(end);
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    // Text that does not parse is shown as it stands, so a field of NUL bytes only comes out as an
    // empty string.
    return date.isValid() ? QLocale::system().toString(date, QLocale::ShortFormat) : text;
}

quint32 ipv4(const QString& text)
{
    bool ok = false;
    const quint32 address = QHostAddress(text).toIPv4Address(&ok);
    // The address is in host byte order. Text that holds no IPv4 address gives 0, and
    // setRazidStaticIpSetup passes that 0 on like any other value.
    return ok ? address : 0;
}

bool isCardTarget(ExoCardUpdateTarget target)
{
    // The card has two separately updated parts that share one flag and one percentage; the rack
    // has its own pair.
    return target == ExoCardUpdateTarget::Tiva || target == ExoCardUpdateTarget::Fpga;
}

} // namespace

ExoCard::ExoCard(Kestrune::Core::IExoPort* port, QObject* parent)
    : QObject(parent)
    , m_port(port)
    , m_dynamicIpSetup(new RazidIpConfiguration(port, Kestrune::Core::RazidIpConfigType::DynamicSetup, this))
    , m_staticIpSetup(new RazidIpConfiguration(port, Kestrune::Core::RazidIpConfigType::StaticSetup, this))
{
    // The target type is an argument of the update signals, and Qt can deliver it through a queued
    // connection only once it is registered.
    qRegisterMetaType<Kestrune::Core::ExoCardUpdateTarget>();
    connectCoreSignals();
}

ExoCard::~ExoCard() = default;

void ExoCard::connectCoreSignals()
{
    using Core = Kestrune::Core::ExoCard;
    // The connections are made once, to the object the port returns during construction, so news
    // arrives only as long as the port keeps that same card object.
    const Core* card = m_port->card();
    // Fans one core signal out to several change signals of this class. These take no arguments,
    // which Qt allows: a receiver may accept fewer arguments than the signal carries.
    const auto forward = [this, card](auto coreSignal, std::initializer_list<void (ExoCard::*)()> own) {
        for (auto signal : own)
            connect(card, coreSignal, this, signal);
    };
    // Another card brings its own versions, dates and port counts, so all of them are announced
    // together with the type.
    forward(&Core::connectedCardChanged, {&ExoCard::cardTypeChanged, &ExoCard::cpuVersionChanged,
                                          &ExoCard::fpgaDateChanged, &ExoCard::inputCountChanged,
                                          &ExoCard::outputCountChanged});
    forward(&Core::cardStatusChanged, {&ExoCard::cpuVersionChanged, &ExoCard::fpgaDateChanged,
                                       &ExoCard::temperatureChanged, &ExoCard::cardSamplerateChanged,
                                       &ExoCard::updateRequiredChanged});
    connect(card, &Core::portInputSamplerateChanged, this, &ExoCard::cardInputSamplerateChanged);
    forward(&Core::samplerateConversionActiveChanged, {&ExoCard::samplerateConversionActiveChanged});
    forward(&Core::automaticSRCOnChanged, {&ExoCard::autoSRCEnabledChanged});
    forward(&Core::samplerateConversionDirectionChanged, {&ExoCard::samplerateConvertDirectionChanged});
    forward(&Core::rackConnectedChanged, {&ExoCard::rackConnectedChanged});
    forward(&Core::backplaneRateChanged, {&ExoCard::backPlaneRateChanged});
    forward(&Core::danteSpidVersionChanged, {&ExoCard::spidVersionChanged});
    forward(&Core::hydraOptocoreNetworkIdChanged, {&ExoCard::networkIdChanged});
    forward(&Core::razidSpecificDataChanged, {&ExoCard::razidDataChanged});
    forward(&Core::madiSpecificDataChanged, {&ExoCard::madiPropertyChanged});
    // Whether an update is required depends on more than one thing, so its signal is also tied to
    // the card status above and to the end of an update below.
    forward(&Core::availableCodeVersionsChanged, {&ExoCard::cpuVersionAvailableChanged,
                                                  &ExoCard::fpgaDateAvailableChanged, &ExoCard::updateRequiredChanged});
    forward(&Core::syncSourceChanged, {&ExoCard::syncSourceChanged});
    // Qt calls receivers in the order they were connected, so with direct delivery
    // updateRequiredChanged goes out before the handler below drops the updating flags.
    connect(card, &Core::updateFinishedChanged, this, &ExoCard::updateRequiredChanged);
    connect(card, &Core::updateFinishedChanged, this, &ExoCard::onUpdateFinishedChanged);
    connect(card, &Core::updateStartedChanged, this, &ExoCard::onUpdateStartedChanged);
    connect(card, &Core::updateProcessChanged, this, &ExoCard::onUpdateProcessChanged);
}

bool ExoCard::connected() const
{
    // Code 0 is the core's mark for no card.
    return m_port->card()->connectedCard() != 0;
}

int ExoCard::cpuVersion() const
{
    return m_port->card()->version();
}

int ExoCard::cpuVersionAvailable() const
{
    return m_port->card()->availableVersion();
}

uint ExoCard::cardSamplerate() const
{
    return m_port->card()->cardSampleRate();
}

QString ExoCard::fpgaDate() const
{
    return displayDate(m_port->card()->fpgaDate());
}

QString ExoCard::fpgaDateAvailable() const
{
    return displayDate(m_port->card()->availableFpgaDate());
}

int ExoCard::temperature() const
{
    return m_port->card()->temperature();
}

int ExoCard::inputCount() const
{
    return m_port->card()->inputCount();
}

int ExoCard::outputCount() const
{
    return m_port->card()->outputCount();
}

bool ExoCard::supportsSamplerateConversion() const
{
    return m_port->card()->supportsSamplerateConversion();
}

bool ExoCard::supportsUpdating() const
{
    // Only this one card code is refused; any other code answers true, including the 0 that
    // connected() takes for no card.
    return m_port->card()->connectedCard() != RazidCardCode;
}

ExoCard::ExoSyncSource ExoCard::syncSource() const
{
    // The core's number is cast without a check, here and for the card type and conversion
    // direction below. The enum values of this class must therefore stay equal to the core's.
    return static_cast<ExoSyncSource>(m_port->card()->syncSource());
}

bool ExoCard::autoSwitchSyncSource() const
{
    return m_port->card()->autoSwitchSyncSource();
}

ExoCard::ExoCardType ExoCard::exoCardType() const
{
    return static_cast<ExoCardType>(m_port->card()->connectedCard());
}

ExoCard::SrcDirection ExoCard::srcDirection() const
{
    return static_cast<SrcDirection>(m_port->card()->samplerateConversionDirection());
}

QString ExoCard::cardName() const
{
    return QString::fromStdString(
        Quorvel::EXO::cardTypeName(static_cast<Quorvel::EXO::ExoCardType>(m_port->card()->connectedCard())));
}

bool ExoCard::autoSRCEnabled() const
{
    return m_port->card()->automaticSRCOn();
}

bool ExoCard::samplerateConversionActive() const
{
    return m_port->card()->samplerateConversionActive();
}

uint ExoCard::cardInputSamplerate() const
{
    const Kestrune::Core::ExoCard* card = m_port->card();
    // Ports are tried in ascending order and the first usable rate wins; later ports are not
    // compared with it. If port 0 reports 0 and port 1 reports 48000, the answer is 48000. A rate
    // of exactly 40000 is passed over, and 0 means that no port has a usable rate.
    for (quint8 port = 0; port < InputPortCount; ++port) {
        const quint32 rate = card->portInputSamplerate(port);
        if (rate > LowestValidInputRate)
            return rate;
    }
    return 0;
}

bool ExoCard::rackConnected() const
{
    return m_port->card()->rackConnected();
}

QString ExoCard::backPlaneRateString() const
{
    switch (m_port->card()->backplaneRate()) {
    case 0: return QStringLiteral("Auto");
    case 1: return QStringLiteral("48k Fixed");
    case 2: return QStringLiteral("96k Fixed");
    default: return QStringLiteral("Unknown");
    }
}

QString ExoCard::spidVersion() const
{
    return m_port->card()->danteSpidVersion();
}

int ExoCard::networkId() const
{
    return m_port->card()->hydraOptocoreNetworkId();
}

void ExoCard::setNetworkId(int id)
{
    // The controller takes a single byte, so the range is checked before the cast; otherwise 256
    // would wrap round to 0. An id outside the range is dropped and the present one stays.
    if (id < 0 || id > 255)
        return;
    m_port->cardController()->updateHydraNetworkId(static_cast<quint8>(id));
}

QString ExoCard::razidSerialNumber() const
{
    return m_port->card()->razidSerialNumber();
}

QString ExoCard::razidDeviceName() const
{
    return m_port->card()->razidDeviceName();
}

void ExoCard::setRazidDeviceName(const QString& name)
{
    // The new name is not kept here. razidDeviceName goes on reading the core card, and views
    // learn of a change through razidDataChanged.
    m_port->cardController()->updateRazidDeviceName(name);
}

QString ExoCard::razidVersionNumber() const
{
    return m_port->card()->razidVersionNumber();
}

ushort ExoCard::razidSendPort() const
{
    return m_port->card()->razidSendPort();
}

ushort ExoCard::razidReceivePort() const
{
    return m_port->card()->razidReceivePort();
}

RazidIpConfiguration* ExoCard::razidDynamicIpSetup() const
{
    return m_dynamicIpSetup;
}

RazidIpConfiguration* ExoCard::razidStaticIpSetup() const
{
    return m_staticIpSetup;
}

bool ExoCard::madiSmuxEnabledPortA() const
{
    return m_port->card()->madiSmuxEnabled(MadiPortA);
}

bool ExoCard::madiSmuxEnabledPortB() const
{
    return m_port->card()->madiSmuxEnabled(MadiPortB);
}

ushort ExoCard::madiChannelCountPortA() const
{
    return m_port->card()->madiChannelCount(MadiPortA);
}

ushort ExoCard::madiChannelCountPortB() const
{
    return m_port->card()->madiChannelCount(MadiPortB);
}

QString ExoCard::madiDeviceNamePortA() const
{
    // The reported number is cast as it is; one that matches no known device comes out as Unknown.
    return MadiDeviceTypeToString(static_cast<Quorvel::EXO::MadiDevice>(m_port->card()->madiDeviceType(MadiPortA)));
}

QString ExoCard::madiDeviceNamePortB() const
{
    return MadiDeviceTypeToString(static_cast<Quorvel::EXO::MadiDevice>(m_port->card()->madiDeviceType(MadiPortB)));
}

QString ExoCard::madiTransmitModeNamePortA() const
{
    return MadiTransmitModeToString(
        static_cast<Quorvel::EXO::MadiTransmitMode>(m_port->card()->madiTransmitMode(MadiPortA)));
}

QString ExoCard::madiTransmitModeNamePortB() const
{
    return MadiTransmitModeToString(
        static_cast<Quorvel::EXO::MadiTransmitMode>(m_port->card()->madiTransmitMode(MadiPortB)));
}

bool ExoCard::madiDualPortMode() const
{
    // Value 1 alone counts as dual-port mode; any other reported value reads as false.
    return static_cast<int>(m_port->card()->madiPortMode()) == 1;
}

bool ExoCard::updating() const
{
    return m_updating;
}

int ExoCard::updateProgress() const
{
    return m_updateProgress;
}

bool ExoCard::updateRequired() const
{
    return m_port->card()->requiresUpdate();
}

bool ExoCard::rackUpdating() const
{
    return m_rackUpdating;
}

int ExoCard::rackUpdateProgress() const
{
    return m_rackUpdateProgress;
}

unsigned short ExoCard::portNumber() const
{
    return m_port->portNumber();
}

void ExoCard::setRazidExternalPorts(ushort sendPort, ushort receivePort)
{
    m_port->cardController()->updateRazidExternalPorts(sendPort, receivePort);
}

void ExoCard::setRazidStaticIpSetup(const QString& address, const QString& netmask, const QString& gateway, bool dhcp)
{
    // The three texts are converted first, so the controller receives numeric addresses together
    // with the DHCP choice in a single request.
    m_port->cardController()->updateRazidStaticIpConfig(
        Kestrune::Core::RazidIpConfig(ipv4(address), ipv4(netmask), ipv4(gateway), dhcp));
}

void ExoCard::writeRazidCardLogToUsb()
{
    m_port->cardController()->writeRazidUsbLog();
}

void ExoCard::onUpdateStartedChanged(ExoCardUpdateTarget target)
{
    // Both flags come from the same target, so at most one is true: Tiva or Fpga sets the card's,
    // Rack the rack's, and another target clears both.
    m_updating = isCardTarget(target);
    m_rackUpdating = target == ExoCardUpdateTarget::Rack;
    // Both percentages start again at 0, so that the end value of an earlier run is not shown for
    // the new one.
    m_updateProgress = 0;
    m_rackUpdateProgress = 0;
    // Signals follow only after all four values are set, so a view that reads several of them on
    // the first signal gets a consistent state.
    emit updatingChanged();
    emit updateProgressChanged();
    emit rackUpdatingChanged();
    emit rackUpdateProgressChanged();
}

void ExoCard::onUpdateFinishedChanged(ExoCardUpdateTarget, bool)
{
    // Neither the target nor the result is looked at: any finish ends both displays. The
    // percentages keep their last value until the next start resets them.
    m_updating = false;
    m_rackUpdating = false;
    emit updatingChanged();
    emit rackUpdatingChanged();
}

void ExoCard::onUpdateProcessChanged(ExoCardUpdateTarget target, uchar percent)
{
    // Progress goes to the percentage that belongs to its target. A target that is neither part of
    // the card nor the rack changes nothing and sends no signal.
    if (isCardTarget(target)) {
        m_updateProgress = percent;
        emit updateProgressChanged();
    } else if (target == ExoCardUpdateTarget::Rack) {
        m_rackUpdateProgress = percent;
        emit rackUpdateProgressChanged();
    }
}

} // namespace Kestrune::UI
