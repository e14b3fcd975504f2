/*
 * Holds the last reported state of one expansion card and turns each real change into a Qt signal.
 * Single values pass through store() and read(), which lock, compare and copy; values that belong
 * together are compared and written in one explicit locked block. The mutex is not recursive, so
 * no locked block may call a getter or setter, and signals wait until it is free because a
 * directly connected receiver may read the state back. setConnectedCardType() ties the parts
 * together: it switches the type, then either resets the status values or looks up the image
 * versions, and finally wipes what belonged to the previous card kind. Firmware update reports are
 * not stored but passed on to the notification center, the log and this object's own signals.
 */
#include "core/exo/ExoCardState.h"

#include "core/console/NotificationCenter.h"
#include "core/console/RazidUsbLogWriteResult.h"

#include "exo/IExoLogger.h"
#include "exo/IExoSettings.h"
#include "exo/updaters/IExoFirmwareFile.h"

#include <QMutexLocker>

namespace Kestrune::Core {

using Quorvel::EXO::BackplaneRate;
using Quorvel::EXO::CardUpdateTarget;
using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::ExoSyncSource;
using Quorvel::EXO::LogLevel;
using Quorvel::EXO::MadiDevice;
using Quorvel::EXO::MadiPort;
using Quorvel::EXO::MadiTransmitMode;

namespace {
// Answered for a MADI port the card does not have.
constexpr quint8 NoMadiPortDeviceType = 4;
// The same value a real port holds before its first report, so a reader cannot tell a port that
// does not exist from one that has not reported yet.
constexpr quint8 NoMadiPortTransmitMode = quint8(MadiTransmitMode::Invalid);

// One row of the channel table: a card type with its audio channel counts in both directions.
struct CardChannels
{
    ExoCardType type;
    quint16 inputs;
    quint16 outputs;
};

// Searched by type, so the order of the rows does not matter. A type without a row counts as 0
// inputs and 0 outputs, the same answer as a row of zeros such as Optocore; a new card type
// therefore shows no channels until it gets a row here.
const CardChannels CardChannelTable[] = {
    {ExoCardType::Madi, 64, 64},       {ExoCardType::LineIn, 16, 0},        {ExoCardType::LineOut, 0, 16},
    {ExoCardType::Aes, 16, 16},        {ExoCardType::MadiCat5, 64, 64},     {ExoCardType::SoundGrid, 64, 64},
    {ExoCardType::Aviom, 0, 16},       {ExoCardType::Dante, 64, 64},        {ExoCardType::Optocore, 0, 0},
    {ExoCardType::Hydra, 56, 56},      {ExoCardType::MicIn, 8, 0},          {ExoCardType::Dante6496, 64, 64},
    {ExoCardType::V2424, 64, 64},      {ExoCardType::Amm, 0, 0},            {ExoCardType::DurivEvuduMe, 0, 40},
    {ExoCardType::Razid, 32, 64},      {ExoCardType::Avb, 64, 64},
};

// Null when the type has no row, as for ExoCardType::None, so callers must test the result. A
// returned row belongs to the constant table and stays valid for the whole run.
const CardChannels* cardChannels(ExoCardType type)
{
    for (const CardChannels& row : CardChannelTable)
        if (row.type == type)
            return &row;
    return nullptr;
}

// Qt can only carry a custom type through a queued connection once it is registered as a meta
// type. Without this, the update signals would not reach a receiver living in another thread.
void registerSignalTypes()
{
    // A local static is initialised once, even when several states are constructed at the same
    // time, so the slots after the first skip the registration.
    static const bool registered = [] {
        qRegisterMetaType<Kestrune::Core::ExoCardUpdateTarget>();
        return true;
    }();
    Q_UNUSED(registered)
}
} // namespace

ExoCardState::ExoCardState(std::shared_ptr<Quorvel::EXO::IExoSettings> settings,
                           std::shared_ptr<Quorvel::EXO::IExoLogger> logger,
                           quint8 slotNumber)
    : m_settings(std::move(settings))
    , m_logger(std::move(logger))
    , m_slotNumber(slotNumber)
{
    // Done in the constructor so that the type is known before this object can emit anything.
    registerSignalTypes();
    // The member's empty initialiser only gives the enumerator of value 0. Filling in Invalid
    // states the start value outright and matches what resetCardKindValues() restores.
    m_madiTransmitMode.fill(MadiTransmitMode::Invalid);
}

ExoCardState::~ExoCardState() = default;

// Comparing and writing under one lock makes the answer reliable: of two threads storing the same
// new value, just one gets true and signals. The lock ends with the return, so the caller emits
// with the mutex free. The field must be a member guarded by m_mutex, and the caller must not hold
// that mutex.
template <typename T>
bool ExoCardState::store(T& field, const T& value)
{
    QMutexLocker locker(&m_mutex);
    if (field == value)
        return false;
    field = value;
    return true;
}

template <typename T>
T ExoCardState::read(const T& field) const
{
    // The returned copy is made before the locker is destroyed, so a text cannot be replaced
    // halfway through copying.
    QMutexLocker locker(&m_mutex);
    return field;
}

quint8 ExoCardState::slotNumber() const
{
    return m_slotNumber;
}

quint8 ExoCardState::temperature() const
{
    return read(m_temperature);
}

quint32 ExoCardState::cardSampleRate() const
{
    return read(m_cardSampleRate);
}

quint8 ExoCardState::version() const
{
    return read(m_version);
}

QString ExoCardState::fpgaDate() const
{
    return read(m_fpgaDate);
}

quint8 ExoCardState::availableVersion() const
{
    return read(m_availableVersion);
}

QString ExoCardState::availableFpgaDate() const
{
    return read(m_availableFpgaDate);
}

quint8 ExoCardState::connectedCard() const
{
    // The interface hands out library enums as plain numbers; backplaneRate() and syncSource() do
    // the same.
    return quint8(read(m_connectedCard));
}

quint8 ExoCardState::backplaneRate() const
{
    return quint8(read(m_backplaneRate));
}

quint8 ExoCardState::syncSource() const
{
    return quint8(read(m_syncSource));
}

bool ExoCardState::autoSwitchSyncSource() const
{
    return read(m_autoSwitchSyncSource);
}

bool ExoCardState::rackConnected() const
{
    return read(m_rackConnected);
}

quint32 ExoCardState::portInputSamplerate(quint8 port) const
{
    // The port is checked before the element is touched, so port 7 is read and port 8 answers 0.
    // Picking the element outside the lock is fine because the array has a fixed size and never
    // moves; its value is read under the lock.
    return port < PortCount ? read(m_portInputSamplerate[port]) : 0;
}

bool ExoCardState::portLockedToFrame(quint8 port) const
{
    return port < PortCount && read(m_portLockedToFrame[port]);
}

bool ExoCardState::supportsSamplerateConversion() const
{
    return supportsSamplerateConversion(read(m_connectedCard));
}

bool ExoCardState::supportsSamplerateConversion(ExoCardType type)
{
    return type == ExoCardType::Madi || type == ExoCardType::MadiCat5 || type == ExoCardType::Dante6496;
}

bool ExoCardState::automaticSRCOn() const
{
    return read(m_automaticSRCOn);
}

bool ExoCardState::samplerateConversionActive() const
{
    // Type and direction are read under one lock so that they belong to the same moment. The
    // static overload is called on purpose: the member function without arguments would lock the
    // mutex again and hang.
    QMutexLocker locker(&m_mutex);
    return supportsSamplerateConversion(m_connectedCard) && m_samplerateConversionDirection != SrcDirection::Off;
}

bool ExoCardState::samplerateConversionError() const
{
    return read(m_samplerateConversionError);
}

SrcDirection ExoCardState::samplerateConversionDirection() const
{
    return read(m_samplerateConversionDirection);
}

QString ExoCardState::danteSpidVersion() const
{
    return read(m_danteSpidVersion);
}

quint8 ExoCardState::hydraOptocoreNetworkId() const
{
    return read(m_hydraOptocoreNetworkId);
}

ExoCardPortMode ExoCardState::madiPortMode() const
{
    return read(m_madiPortMode);
}

bool ExoCardState::madiSmuxEnabled(quint8 port) const
{
    return port < MadiPortCount && read(m_madiSmuxEnabled[port]);
}

quint16 ExoCardState::madiChannelCount(quint8 port) const
{
    return port < MadiPortCount ? read(m_madiChannelCount[port]) : 0;
}

quint8 ExoCardState::madiDeviceType(quint8 port) const
{
    // Ports 0 and 1 give their stored device; port 2 and above give 4.
    return port < MadiPortCount ? quint8(read(m_madiDeviceType[port])) : NoMadiPortDeviceType;
}

quint8 ExoCardState::madiTransmitMode(quint8 port) const
{
    return port < MadiPortCount ? quint8(read(m_madiTransmitMode[port])) : NoMadiPortTransmitMode;
}

QString ExoCardState::razidSerialNumber() const
{
    return read(m_razidSerialNumber);
}

QString ExoCardState::razidDeviceName() const
{
    return read(m_razidDeviceName);
}

QString ExoCardState::razidVersionNumber() const
{
    return read(m_razidVersionNumber);
}

quint16 ExoCardState::razidReceivePort() const
{
    return read(m_razidReceivePort);
}

quint16 ExoCardState::razidSendPort() const
{
    return read(m_razidSendPort);
}

RazidIpConfig ExoCardState::razidIpConfig(RazidIpConfigType type) const
{
    const auto index = std::size_t(type);
    // A type outside the two stored set-ups yields a default-constructed configuration instead of
    // reading past the array.
    return index < m_razidIpConfigs.size() ? read(m_razidIpConfigs[index]) : RazidIpConfig();
}

quint16 ExoCardState::inputCount() const
{
    // Only the card type needs the lock; the table behind the static overload is constant.
    return inputCount(read(m_connectedCard));
}

quint16 ExoCardState::outputCount() const
{
    return outputCount(read(m_connectedCard));
}

quint16 ExoCardState::inputCount(ExoCardType type)
{
    const CardChannels* row = cardChannels(type);
    return row ? row->inputs : 0;
}

quint16 ExoCardState::outputCount(ExoCardType type)
{
    const CardChannels* row = cardChannels(type);
    return row ? row->outputs : 0;
}

bool ExoCardState::requiresUpdate() const
{
    QMutexLocker locker(&m_mutex);
    // A missing card or a version of 0 ends the question before any image value is compared.
    if (m_connectedCard == ExoCardType::None || m_version == 0)
        return false;
    if (m_version != m_availableVersion)
        return true;
    // Reached only when the version numbers match. With version 5 on both sides, a different FPGA
    // date alone still asks for an update.
    return m_fpgaDate != m_availableFpgaDate;
}

void ExoCardState::setSyncSource(ExoSyncSource source, bool autoSwitch)
{
    {
        // Source and automatic switching form one setting: a change of either stores both and
        // signals once. The inner block exists to release the mutex before the signal.
        QMutexLocker locker(&m_mutex);
        if (m_syncSource == source && m_autoSwitchSyncSource == autoSwitch)
            return;
        m_syncSource = source;
        m_autoSwitchSyncSource = autoSwitch;
    }
    emit syncSourceChanged();
}

void ExoCardState::setSamplerateConversionError(bool error)
{
    if (store(m_samplerateConversionError, error))
        emit samplerateConversionErrorChanged();
}

void ExoCardState::setAutomaticSRCOn(bool on)
{
    if (store(m_automaticSRCOn, on))
        emit automaticSRCOnChanged();
}

void ExoCardState::setSamplerateConversionDirection(SrcDirection direction)
{
    if (!store(m_samplerateConversionDirection, direction))
        return;
    emit samplerateConversionDirectionChanged();
    // Activity is derived from the direction, so it is announced with every change of direction,
    // even on a card type that cannot convert and whose activity therefore stays false.
    emit samplerateConversionActiveChanged();
}

void ExoCardState::setInputSamplerate(quint8 port, quint32 rate)
{
    // The range check must stay on the left: it stops the evaluation before an element outside the
    // array is formed. The same holds for the other setters that take a port.
    if (port < PortCount && store(m_portInputSamplerate[port], rate))
        emit portInputSamplerateChanged(port);
}

void ExoCardState::setClockLockedToFrame(quint8 port, bool locked)
{
    if (port < PortCount && store(m_portLockedToFrame[port], locked))
        emit portLockedToFrameChanged(port);
}

void ExoCardState::setRackConnected(bool connected)
{
    if (store(m_rackConnected, connected))
        emit rackConnectedChanged();
}

void ExoCardState::setDanteSpidVersion(const QString& version)
{
    if (store(m_danteSpidVersion, version))
        emit danteSpidVersionChanged();
}

void ExoCardState::setHydraOptocoreHardwareId(quint8 id)
{
    if (store(m_hydraOptocoreNetworkId, id))
        emit hydraOptocoreNetworkIdChanged();
}

void ExoCardState::setMadiCardPortMode(ExoCardPortMode mode)
{
    if (store(m_madiPortMode, mode))
        emit madiSpecificDataChanged();
}

void ExoCardState::setMadiSmuxEnabled(MadiPort port, bool enabled)
{
    // The enum value serves directly as the array index, so just the values 0 and 1 pass the check
    // below.
    const auto index = std::size_t(port);
    if (index < MadiPortCount && store(m_madiSmuxEnabled[index], enabled))
        emit madiSpecificDataChanged();
}

void ExoCardState::setMadiChannelCount(MadiPort port, quint16 count)
{
    const auto index = std::size_t(port);
    if (index < MadiPortCount && store(m_madiChannelCount[index], count))
        emit madiSpecificDataChanged();
}

void ExoCardState::setMadiDeviceType(MadiPort port, MadiDevice device)
{
    const auto index = std::size_t(port);
    if (index < MadiPortCount && store(m_madiDeviceType[index], device))
        emit madiSpecificDataChanged();
}

void ExoCardState::setMadiTransmitMode(MadiPort port, MadiTransmitMode mode)
{
    const auto index = std::size_t(port);
    if (index < MadiPortCount && store(m_madiTransmitMode[index], mode))
        emit madiSpecificDataChanged();
}

void ExoCardState::setRazidSerialNumber(const QString& serialNumber)
{
    if (store(m_razidSerialNumber, serialNumber))
        emit razidSpecificDataChanged();
}

void ExoCardState::setRazidDeviceName(const QString& name)
{
    if (store(m_razidDeviceName, name))
        emit razidSpecificDataChanged();
}

void ExoCardState::setRazidVersionNumber(const QString& version)
{
    if (store(m_razidVersionNumber, version))
        emit razidSpecificDataChanged();
}

void ExoCardState::setRazidExternalControlPorts(quint16 receivePort, quint16 sendPort)
{
    {
        // Both ports are replaced in one step, so a change of the pair gives one signal rather
        // than two.
        QMutexLocker locker(&m_mutex);
        if (m_razidReceivePort == receivePort && m_razidSendPort == sendPort)
            return;
        m_razidReceivePort = receivePort;
        m_razidSendPort = sendPort;
    }
    emit razidSpecificDataChanged();
}

void ExoCardState::setRazidIpConfiguration(RazidIpConfigType type,
                                           quint32 address,
                                           quint32 netmask,
                                           quint32 gateway,
                                           bool dhcp)
{
    const auto index = std::size_t(type);
    if (index >= m_razidIpConfigs.size())
        return;
    // The flag is cleared before the comparison in store(). If the dynamic set-up is reported
    // twice with the same addresses and DHCP on, false is stored the first time and the second
    // report compares equal, so it stays silent. Masking after the comparison would signal each
    // time.
    const bool dhcpEnabled = type == RazidIpConfigType::StaticSetup && dhcp;
    if (store(m_razidIpConfigs[index], RazidIpConfig(address, netmask, gateway, dhcpEnabled)))
        emit razidSpecificDataChanged();
}

void ExoCardState::updateStatus(quint8 temperature, quint32 sampleRate, quint8 version, const QString& fpgaDate)
{
    {
        // All four values are compared first, so a repeated identical status costs no signal, and
        // a reader woken by the signal finds the complete new set.
        QMutexLocker locker(&m_mutex);
        if (m_temperature == temperature && m_cardSampleRate == sampleRate && m_version == version
            && m_fpgaDate == fpgaDate)
            return;
        m_temperature = temperature;
        m_cardSampleRate = sampleRate;
        m_version = version;
        m_fpgaDate = fpgaDate;
    }
    emit cardStatusChanged();
}

void ExoCardState::setBackplaneRate(BackplaneRate rate)
{
    // Leaving early keeps the log line, like the signal, to real changes.
    if (!store(m_backplaneRate, rate))
        return;
    printInfo(QStringLiteral("Backplane rate changed to: %1").arg(unsigned(rate)));
    emit backplaneRateChanged();
}

void ExoCardState::notifyInvalidInputSamplerate(quint8 port)
{
    // Nothing is stored or compared here, so a repeated warning is signalled each time it is
    // reported.
    emit inputSamplerateWarningNotification(port);
}

void ExoCardState::notifyRazidUsbLogWriteReult(Quorvel::EXO::UsbLoqWriteResult result)
{
    // The result crosses from the library's enum to the console's by number, so the values of both
    // enums have to agree.
    emit NotificationCenter::instance()->notifyRazidUsbLogWriteResult(m_slotNumber,
                                                                      RazidUsbLogWriteResult(int(result)));
}

void ExoCardState::notifyExoCardUpdatingStarted(CardUpdateTarget target, quint8)
{
    NotificationCenter* notices = NotificationCenter::instance();
    switch (target) {
    case CardUpdateTarget::Tiva:
        emit notices->notifyTivaUpdateStarted(m_slotNumber);
        printInfo(QStringLiteral("Tiva update started."));
        break;
    case CardUpdateTarget::Fpga:
        emit notices->notifyFpgaUpdateStarted(m_slotNumber);
        printInfo(QStringLiteral("Fpga update started."));
        break;
    case CardUpdateTarget::Rack:
        emit notices->notifyRackUpdateStarted(m_slotNumber);
        printInfo(QStringLiteral("Rack update started."));
        break;
    default:
        break;
    }
    // Sent for all targets, including those without a notice above. The target is converted by
    // number, so both enums must keep matching values.
    emit updateStartedChanged(ExoCardUpdateTarget(target));
}

void ExoCardState::notifyExoCardUpdatingFinished(CardUpdateTarget target, quint8, bool success)
{
    NotificationCenter* notices = NotificationCenter::instance();
    // Chosen once for the three log lines, giving for example "Fpga update failed."
    const QString outcome = success ? QStringLiteral("finished successfully") : QStringLiteral("failed");
    switch (target) {
    case CardUpdateTarget::Tiva:
        emit notices->notifyTivaUpdateFinished(m_slotNumber, success);
        printInfo(QStringLiteral("Tiva update %1.").arg(outcome));
        break;
    case CardUpdateTarget::Fpga:
        emit notices->notifyFpgaUpdateFinished(m_slotNumber, success);
        printInfo(QStringLiteral("Fpga update %1.").arg(outcome));
        break;
    case CardUpdateTarget::Rack:
        emit notices->notifyRackUpdateFinished(m_slotNumber, success);
        printInfo(QStringLiteral("Rack update %1.").arg(outcome));
        break;
    default:
        break;
    }
    emit updateFinishedChanged(ExoCardUpdateTarget(target), success);
}

void ExoCardState::notifyExoCardUpdateRefused(CardUpdateTarget target, const QString& file, const QString& reason)
{
    NotificationCenter* notices = NotificationCenter::instance();
    switch (target) {
    case CardUpdateTarget::Tiva:
        emit notices->notifyTivaUpdateRefused(m_slotNumber, file, reason);
        printInfo(QStringLiteral("Tiva update failed."));
        break;
    case CardUpdateTarget::Fpga:
        emit notices->notifyFpgaUpdateRefused(m_slotNumber, file, reason);
        printInfo(QStringLiteral("Fpga update failed."));
        break;
    default:
        // Only card images are chosen by the user.
        notifyExoCardUpdatingFinished(target, 0, false);
        // The call above has already emitted updateFinishedChanged; going on to the end of the
        // function would report the same failure twice.
        return;
    }
    // A refusal also ends as a failed update, so a receiver that follows just this signal learns
    // of it without knowing the refusal notices.
    emit updateFinishedChanged(ExoCardUpdateTarget(target), false);
}

void ExoCardState::notifyExoCardUpdateProgress(CardUpdateTarget target, quint8, quint8 percent)
{
    // Progress is passed straight on without being stored, logged or filtered for repeats.
    emit updateProcessChanged(ExoCardUpdateTarget(target), percent);
}

void ExoCardState::setConnectedCardType(ExoCardType type)
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_connectedCard == type)
            return;
        m_connectedCard = type;
        // Cleared in the same locked block as the type change, so no reader can pair the new card
        // type with the image versions of the previous one.
        m_availableVersion = 0;
        m_availableFpgaDate.clear();
    }
    // Goes out before the steps below, so a directly connected receiver sees the new type while
    // the image versions are still empty and the old kind's values are still in place. The later
    // signals tell it when those have followed.
    emit connectedCardChanged();

    if (type == ExoCardType::None) {
        // Works through the ordinary setters, so each value that was not already at its reset
        // state sends its own signal.
        resetRemovedCardValues();
        printInfo(QStringLiteral("EXO card removed from EXO slot!"));
    } else {
        quint8 temperature = 0;
        quint32 sampleRate = 0;
        quint8 version = 0;
        QString fpgaDate;
        {
            // Copies the status in one go, because printInfo() must run without the lock. The
            // lines show what updateStatus() stored last, so the status has to be stored before
            // the type is set if the log is to describe the arriving card.
            QMutexLocker locker(&m_mutex);
            temperature = m_temperature;
            sampleRate = m_cardSampleRate;
            version = m_version;
            fpgaDate = m_fpgaDate;
        }
        printInfo(QStringLiteral("EXO card changed to: %1").arg(QString::fromStdString(Quorvel::EXO::cardTypeName(type))));
        printInfo(QStringLiteral("Temperature:         %1 C").arg(temperature));
        printInfo(QStringLiteral("CPU version:         %1").arg(version));
        printInfo(QStringLiteral("FPGA date:           %1").arg(fpgaDate));
        printInfo(QStringLiteral("Samplerate:          %1").arg(sampleRate));
        // Takes the mutex itself, so it must be called outside any locked block.
        lookUpAvailableVersions(type);
    }

    // Sent on removal as well, since the image versions were cleared with the type.
    emit availableCodeVersionsChanged();
    // Comes last for arrival and removal alike. Whatever a card listener writes before this point
    // is wiped, so its reports must follow the type change.
    resetCardKindValues();
}

// Status, clock and conversion values only mean something while a card is present.
void ExoCardState::resetRemovedCardValues()
{
    updateStatus(0, 0, 0, QString());
    setBackplaneRate(BackplaneRate(0));
    setSyncSource(ExoSyncSource::SyncToHost, false);
    setSamplerateConversionError(false);
    setAutomaticSRCOn(false);
    setSamplerateConversionDirection(SrcDirection::Off);
    // Goes through the setters port by port, so a port that already reads 0 and unlocked stays
    // silent.
    for (quint8 port = 0; port < PortCount; ++port) {
        setInputSamplerate(port, 0);
        setClockLockedToFrame(port, false);
    }
}

// What a card kind's listener wrote belongs to that kind; the RAZID IP set-ups stay.
void ExoCardState::resetCardKindValues()
{
    setRackConnected(false);
    setDanteSpidVersion(QString());
    setHydraOptocoreHardwareId(0);
    setMadiCardPortMode(ExoCardPortMode::Dual);
    setRazidSerialNumber(QString());
    setRazidDeviceName(QString());
    setRazidVersionNumber(QString());
    setRazidExternalControlPorts(0, 0);
    {
        // The per-port MADI values are wiped together under one lock, which spares a separate
        // signal for each value and port.
        QMutexLocker locker(&m_mutex);
        m_madiPortMode = ExoCardPortMode::Redundant;
        m_madiSmuxEnabled.fill(false);
        m_madiChannelCount.fill(0);
        m_madiDeviceType.fill(MadiDevice::NoDevice);
        m_madiTransmitMode.fill(MadiTransmitMode::Invalid);
    }
    // Sent without a comparison, so it follows each change of card type, even between two kinds
    // that have no MADI values.
    emit madiSpecificDataChanged();
}

void ExoCardState::lookUpAvailableVersions(ExoCardType type)
{
    // Without settings the image versions stay at the 0 and empty text that setConnectedCardType()
    // has just put there.
    if (!m_settings)
        return;
    quint8 version = 0;
    QString fpgaDate;
    // The images are only read here, and closed again at once.
    if (const auto image = m_settings->updateFileFor(type, CardUpdateTarget::Tiva))
        version = quint8(image->version());
    // The FPGA image is identified by its text, which requiresUpdate() compares with the date the
    // card reports; the Tiva image is identified by its number. An image that is not found leaves
    // its start value.
    if (const auto image = m_settings->updateFileFor(type, CardUpdateTarget::Fpga))
        fpgaDate = QString::fromStdString(image->versionText());
    // Locked only after both images have been read, so file access never holds up a reader in
    // another thread.
    QMutexLocker locker(&m_mutex);
    m_availableVersion = version;
    m_availableFpgaDate = fpgaDate;
}

ExoLogWriter ExoCardState::log(LogLevel level) const
{
    return ExoLogWriter(m_logger, level, m_slotNumber);
}

void ExoCardState::log(quint32 level, const QString& line) const
{
    // The writer is a temporary that ends with this statement, which is when the line is written.
    log(LogLevel(level)) << line;
}

void ExoCardState::printInfo(const QString& text) const
{
    // A missing logger is tolerated. Asking for the level first saves the conversion to UTF-8 when
    // the line would not be kept.
    if (m_logger && m_logger->enabled(LogLevel::Info))
        m_logger->log(LogLevel::Info, m_slotNumber, text.toUtf8().toStdString());
}

} // namespace Kestrune::Core
