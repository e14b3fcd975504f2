#pragma once

#include "core/exo/ExoLogWriter.h"
#include "core/io/ExoCard.h"

#include "exo/CardUpdateTarget.h"
#include "exo/ExoCardType.h"
#include "exo/LogLevel.h"
#include "exo/cards/BackplaneRate.h"
#include "exo/cards/ExoSyncSource.h"
#include "exo/cards/MadiDevice.h"
#include "exo/cards/MadiPort.h"
#include "exo/cards/MadiTransmitMode.h"
#include "exo/cards/UsbLoqWriteResult.h"

#include <QMutex>
#include <QString>

#include <array>
#include <memory>

namespace Quorvel::EXO {
class IExoLogger;
class IExoSettings;
} // namespace Quorvel::EXO

namespace Kestrune::Core {

// The state of the card in one expansion slot: its type, status, firmware versions
// (the card's and those of the console's images), clock and sample-rate reports,
// sample-rate conversion and what only some card kinds report. The slot's port scanner
// and card listeners write it while the card library is pumped; the interface reads it
// from the GUI thread after the signals. Every setter signals only a change.
//
// The values are guarded by one mutex so that a reader in another thread never meets a
// text being replaced; getters return copies, and signals and log lines always leave after
// the mutex is released.
class ExoCardState : public ExoCard
{
    Q_OBJECT

public:
    ExoCardState(std::shared_ptr<Quorvel::EXO::IExoSettings> settings,
                 std::shared_ptr<Quorvel::EXO::IExoLogger> logger,
                 quint8 slotNumber);
    ~ExoCardState() override;

    quint8 slotNumber() const;

    quint8 temperature() const override;
    quint32 cardSampleRate() const override;
    quint8 version() const override;
    QString fpgaDate() const override;
    quint8 availableVersion() const override;
    QString availableFpgaDate() const override;
    quint8 connectedCard() const override;
    quint8 backplaneRate() const override;
    quint8 syncSource() const override;
    bool autoSwitchSyncSource() const override;
    bool rackConnected() const override;
    quint32 portInputSamplerate(quint8 port) const override;
    bool portLockedToFrame(quint8 port) const override;
    bool supportsSamplerateConversion() const override;
    bool automaticSRCOn() const override;
    bool samplerateConversionActive() const override;
    bool samplerateConversionError() const override;
    SrcDirection samplerateConversionDirection() const override;
    QString danteSpidVersion() const override;
    quint8 hydraOptocoreNetworkId() const override;
    ExoCardPortMode madiPortMode() const override;
    bool madiSmuxEnabled(quint8 port) const override;
    quint16 madiChannelCount(quint8 port) const override;
    quint8 madiDeviceType(quint8 port) const override;
    quint8 madiTransmitMode(quint8 port) const override;
    QString razidSerialNumber() const override;
    QString razidDeviceName() const override;
    QString razidVersionNumber() const override;
    quint16 razidReceivePort() const override;
    quint16 razidSendPort() const override;
    RazidIpConfig razidIpConfig(RazidIpConfigType type) const override;
    quint16 inputCount() const override;
    quint16 outputCount() const override;
    // Audio inputs and outputs of a card type; 0 for types without audio or unknown.
    static quint16 inputCount(Quorvel::EXO::ExoCardType type);
    static quint16 outputCount(Quorvel::EXO::ExoCardType type);
    // Only the MADI cards and the Dante 64x96 card convert sample rates.
    static bool supportsSamplerateConversion(Quorvel::EXO::ExoCardType type);

    // False without a card or while the card reports version 0; otherwise whether its
    // version, or failing that its FPGA date, differs from the console's image.
    bool requiresUpdate() const override;

    void setSyncSource(Quorvel::EXO::ExoSyncSource source, bool autoSwitch);
    void setSamplerateConversionError(bool error);
    void setAutomaticSRCOn(bool on);
    void setSamplerateConversionDirection(SrcDirection direction);
    // Ports 0 to 7; others are ignored.
    void setInputSamplerate(quint8 port, quint32 rate);
    void setClockLockedToFrame(quint8 port, bool locked);
    void setRackConnected(bool connected);
    void setDanteSpidVersion(const QString& version);
    void setHydraOptocoreHardwareId(quint8 id);
    void setMadiCardPortMode(ExoCardPortMode mode);
    // MADI ports A and B; others are ignored.
    void setMadiSmuxEnabled(Quorvel::EXO::MadiPort port, bool enabled);
    void setMadiChannelCount(Quorvel::EXO::MadiPort port, quint16 count);
    void setMadiDeviceType(Quorvel::EXO::MadiPort port, Quorvel::EXO::MadiDevice device);
    void setMadiTransmitMode(Quorvel::EXO::MadiPort port, Quorvel::EXO::MadiTransmitMode mode);
    void setRazidSerialNumber(const QString& serialNumber);
    void setRazidDeviceName(const QString& name);
    void setRazidVersionNumber(const QString& version);
    void setRazidExternalControlPorts(quint16 receivePort, quint16 sendPort);
    // The DHCP flag belongs to the static set-up only; the dynamic one keeps it false.
    void setRazidIpConfiguration(RazidIpConfigType type, quint32 address, quint32 netmask, quint32 gateway, bool dhcp);

    // Stores the four status values and signals once if any of them changed.
    void updateStatus(quint8 temperature, quint32 sampleRate, quint8 version, const QString& fpgaDate);
    void setBackplaneRate(Quorvel::EXO::BackplaneRate rate);
    void notifyInvalidInputSamplerate(quint8 port);
    void notifyRazidUsbLogWriteReult(Quorvel::EXO::UsbLoqWriteResult result);
    // Firmware update reports; the library's slot byte is not used, the slot number of
    // this state is.
    void notifyExoCardUpdatingStarted(Quorvel::EXO::CardUpdateTarget target, quint8 librarySlot);
    void notifyExoCardUpdatingFinished(Quorvel::EXO::CardUpdateTarget target, quint8 librarySlot, bool success);
    // The update of the target ends failed before it began: the firmware file chosen for it
    // cannot be written to a card, for the reason given.
    void notifyExoCardUpdateRefused(Quorvel::EXO::CardUpdateTarget target, const QString& file, const QString& reason);
    void notifyExoCardUpdateProgress(Quorvel::EXO::CardUpdateTarget target, quint8 librarySlot, quint8 percent);
    // A card arrived (logged with its status, the console's image versions looked up) or
    // left (its status, clock and conversion values reset); either way the values of the
    // previous card kind are wiped. The RAZID IP set-ups are kept.
    void setConnectedCardType(Quorvel::EXO::ExoCardType type);

    // A line for this slot, written when the writer goes out of scope.
    ExoLogWriter log(Quorvel::EXO::LogLevel level) const;
    void log(quint32 level, const QString& line) const override;
    // Writes the text at the information level when that level is wanted.
    void printInfo(const QString& text) const;

private:
    static constexpr int PortCount = 8;
    static constexpr int MadiPortCount = 2;

    // Stores the value under the mutex; true when it differed.
    template <typename T>
    bool store(T& field, const T& value);
    template <typename T>
    T read(const T& field) const;

    void resetRemovedCardValues();
    void resetCardKindValues();
    void lookUpAvailableVersions(Quorvel::EXO::ExoCardType type);

    const std::shared_ptr<Quorvel::EXO::IExoSettings> m_settings;
    const std::shared_ptr<Quorvel::EXO::IExoLogger> m_logger;
    const quint8 m_slotNumber;

    mutable QMutex m_mutex;
    quint8 m_temperature = 0;
    quint32 m_cardSampleRate = 0;
    quint8 m_version = 0;
    QString m_fpgaDate;
    quint8 m_availableVersion = 0;
    QString m_availableFpgaDate;
    Quorvel::EXO::ExoCardType m_connectedCard = Quorvel::EXO::ExoCardType::None;
    Quorvel::EXO::BackplaneRate m_backplaneRate = Quorvel::EXO::BackplaneRate(0);
    Quorvel::EXO::ExoSyncSource m_syncSource = Quorvel::EXO::ExoSyncSource::SyncToHost;
    bool m_autoSwitchSyncSource = false;
    std::array<quint32, PortCount> m_portInputSamplerate{};
    std::array<bool, PortCount> m_portLockedToFrame{};
    bool m_samplerateConversionError = false;
    bool m_automaticSRCOn = false;
    SrcDirection m_samplerateConversionDirection = SrcDirection::Off;
    bool m_rackConnected = false;
    QString m_danteSpidVersion;
    quint8 m_hydraOptocoreNetworkId = 0;
    QString m_razidSerialNumber;
    QString m_razidDeviceName;
    QString m_razidVersionNumber;
    quint16 m_razidReceivePort = 0;
    quint16 m_razidSendPort = 0;
    std::array<RazidIpConfig, 2> m_razidIpConfigs{};
    ExoCardPortMode m_madiPortMode = ExoCardPortMode::Dual;
    std::array<bool, MadiPortCount> m_madiSmuxEnabled{};
    std::array<quint16, MadiPortCount> m_madiChannelCount{};
    std::array<Quorvel::EXO::MadiDevice, MadiPortCount> m_madiDeviceType{};
    std::array<Quorvel::EXO::MadiTransmitMode, MadiPortCount> m_madiTransmitMode{};
};

} // namespace Kestrune::Core
