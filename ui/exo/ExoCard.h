/*
 * Presents one expansion card to a Qt scene as properties, with signals that tell bindings when to
 * read a getter again. Data flows two ways: getters answer what the card has reported, while
 * setters and invokable methods send requests whose outcome comes back later through a notify
 * signal. Several properties share one signal, so a single emission can refresh a whole group.
 * Firmware updates are the exception to this path, since three private slots feed progress members
 * held for the card and for its rack. ExoController::exoCardFor finds the right object for a port
 * by comparing port numbers.
 */
#pragma once

#include "core/io/ExoCardUpdateTarget.h"

#include "exo/cards/MadiDevice.h"
#include "exo/cards/MadiTransmitMode.h"

#include <QObject>
#include <QString>

namespace Kestrune::Core {
// Only a pointer to the port is used in this header, so the forward declaration is enough.
class IExoPort;
}

// Display texts of what a MADI port of a card reports; "Unknown" for values without one.
QString MadiDeviceTypeToString(Quorvel::EXO::MadiDevice device);
QString MadiTransmitModeToString(Quorvel::EXO::MadiTransmitMode mode);

namespace Kestrune::UI {

class RazidIpConfiguration;

// The card in one expansion slot as the scene sees it. Every value is read from the core
// card state of the port when asked (that state hands out copies under its own lock), and
// the core's change signals arrive here, queued into the GUI thread, as notify signals.
// Settings go to the slot's card controller, which carries them to the card; a value
// changes only once the card reports it. Only the progress of a running firmware update is
// kept here.
class ExoCard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool connected READ connected NOTIFY cardTypeChanged)
    Q_PROPERTY(int cpuVersion READ cpuVersion NOTIFY cpuVersionChanged)
    Q_PROPERTY(int cpuVersionAvailable READ cpuVersionAvailable NOTIFY cpuVersionAvailableChanged)
    Q_PROPERTY(uint cardSamplerate READ cardSamplerate NOTIFY cardSamplerateChanged)
    Q_PROPERTY(QString fpgaDate READ fpgaDate NOTIFY fpgaDateChanged)
    Q_PROPERTY(QString fpgaDateAvailable READ fpgaDateAvailable NOTIFY fpgaDateAvailableChanged)
    Q_PROPERTY(int temperature READ temperature NOTIFY temperatureChanged)
    Q_PROPERTY(int inputCount READ inputCount NOTIFY inputCountChanged)
    Q_PROPERTY(int outputCount READ outputCount NOTIFY outputCountChanged)
    Q_PROPERTY(bool supportsSamplerateConversion READ supportsSamplerateConversion NOTIFY cardTypeChanged)
    Q_PROPERTY(bool supportsUpdating READ supportsUpdating NOTIFY cardTypeChanged)
    Q_PROPERTY(ExoSyncSource syncSource READ syncSource NOTIFY syncSourceChanged)
    Q_PROPERTY(bool autoSwitchSyncSource READ autoSwitchSyncSource NOTIFY syncSourceChanged)
    Q_PROPERTY(ExoCardType exoCardType READ exoCardType NOTIFY cardTypeChanged)
    Q_PROPERTY(SrcDirection srcDirection READ srcDirection NOTIFY samplerateConvertDirectionChanged)
    Q_PROPERTY(QString cardName READ cardName NOTIFY cardTypeChanged)
    Q_PROPERTY(bool autoSRCEnabled READ autoSRCEnabled NOTIFY autoSRCEnabledChanged)
    Q_PROPERTY(bool samplerateConversionActive READ samplerateConversionActive NOTIFY samplerateConversionActiveChanged)
    Q_PROPERTY(uint cardInputSamplerate READ cardInputSamplerate NOTIFY cardInputSamplerateChanged)
    Q_PROPERTY(bool rackConnected READ rackConnected NOTIFY rackConnectedChanged)
    Q_PROPERTY(QString backPlaneRateString READ backPlaneRateString NOTIFY backPlaneRateChanged)
    Q_PROPERTY(QString spidVersion READ spidVersion NOTIFY spidVersionChanged)
    Q_PROPERTY(int networkId READ networkId WRITE setNetworkId NOTIFY networkIdChanged)
    Q_PROPERTY(QString razidSerialNumber READ razidSerialNumber NOTIFY razidDataChanged)
    Q_PROPERTY(QString razidDeviceName READ razidDeviceName WRITE setRazidDeviceName NOTIFY razidDataChanged)
    Q_PROPERTY(QString razidVersionNumber READ razidVersionNumber NOTIFY razidDataChanged)
    Q_PROPERTY(ushort razidSendPort READ razidSendPort NOTIFY razidDataChanged)
    Q_PROPERTY(ushort razidReceivePort READ razidReceivePort NOTIFY razidDataChanged)
    Q_PROPERTY(Kestrune::UI::RazidIpConfiguration* razidDynamicIpSetup READ razidDynamicIpSetup CONSTANT)
    Q_PROPERTY(Kestrune::UI::RazidIpConfiguration* razidStaticIpSetup READ razidStaticIpSetup CONSTANT)
    Q_PROPERTY(bool madiSmuxEnabledPortA READ madiSmuxEnabledPortA NOTIFY madiPropertyChanged)
    Q_PROPERTY(bool madiSmuxEnabledPortB READ madiSmuxEnabledPortB NOTIFY madiPropertyChanged)
    Q_PROPERTY(ushort madiChannelCountPortA READ madiChannelCountPortA NOTIFY madiPropertyChanged)
    Q_PROPERTY(ushort madiChannelCountPortB READ madiChannelCountPortB NOTIFY madiPropertyChanged)
    Q_PROPERTY(QString madiDeviceNamePortA READ madiDeviceNamePortA NOTIFY madiPropertyChanged)
    Q_PROPERTY(QString madiDeviceNamePortB READ madiDeviceNamePortB NOTIFY madiPropertyChanged)
    Q_PROPERTY(QString madiTransmitModeNamePortA READ madiTransmitModeNamePortA NOTIFY madiPropertyChanged)
    Q_PROPERTY(QString madiTransmitModeNamePortB READ madiTransmitModeNamePortB NOTIFY madiPropertyChanged)
    Q_PROPERTY(bool madiDualPortMode READ madiDualPortMode NOTIFY madiPropertyChanged)
    Q_PROPERTY(bool updating READ updating NOTIFY updatingChanged)
    Q_PROPERTY(int updateProgress READ updateProgress NOTIFY updateProgressChanged)
    Q_PROPERTY(bool updateRequired READ updateRequired NOTIFY updateRequiredChanged)
    Q_PROPERTY(bool rackUpdating READ rackUpdating NOTIFY rackUpdatingChanged)
    Q_PROPERTY(int rackUpdateProgress READ rackUpdateProgress NOTIFY rackUpdateProgressChanged)

public:
    // The card codes of the card library.
    enum ExoCardType
    {
        // Zero is also what ExoController::convertToCardType returns for RAZID and AVB ports, so
        // there it means no firmware image and says nothing about whether a card is plugged.
        None = 0,
        Madi = 20,
        LineIn = 21,
        LineOut = 22,
        Aes = 23,
        MadiCat5 = 24,
        SoundGrid = 25,
        Aviom = 26,
        Dante = 27,
        Optocore = 28,
        Hydra = 29,
        MicIn = 30,
        Dante6496 = 31,
        V2424 = 32,
        Amm = 33,
        DurivEvuduMe = 34,
        // The numbering skips 35, so a code cast to this enum need not have a named enumerator.
        Razid = 36
    };
    Q_ENUM(ExoCardType)

    // A port of the card (0 to 9), or a clock of its own.
    enum ExoSyncSource
    {
        // The enumerator's number is the port's number: SyncSource_3 has the value 3. Keep the
        // values explicit, because the numbers and not the order of the lines carry the meaning.
        SyncSource_0 = 0,
        SyncSource_1 = 1,
        SyncSource_2 = 2,
        SyncSource_3 = 3,
        SyncSource_4 = 4,
        SyncSource_5 = 5,
        SyncSource_6 = 6,
        SyncSource_7 = 7,
        SyncSource_8 = 8,
        SyncSource_9 = 9,
        // The clocks that are not ports take the top of the byte range; 10 to 252 name no source
        // in this enum.
        FreeRun48K = 253,
        WordClock = 254,
        SyncToHost = 255
    };
    Q_ENUM(ExoSyncSource)

    enum SrcDirection
    {
        // The enums of this class are unscoped, so Off, Down and Up share the class scope with
        // None, Madi and the rest; a new enumerator must not reuse a name already taken there.
        Off = 0,
        Down = 1,
        Up = 2
    };
    Q_ENUM(SrcDirection)

    // The port must outlive this object.
    explicit ExoCard(Kestrune::Core::IExoPort* port, QObject* parent = nullptr);
    ~ExoCard() override;

    // Refreshed by cardTypeChanged, as the card's type and name are, so plugging or pulling a card
    // has to emit that signal for bindings to notice.
    bool connected() const;
    int cpuVersion() const;
    int cpuVersionAvailable() const;
    uint cardSamplerate() const;
    QString fpgaDate() const;
    QString fpgaDateAvailable() const;
    int temperature() const;
    int inputCount() const;
    int outputCount() const;
    // This and supportsUpdating are announced through cardTypeChanged alone. An answer that could
    // change while the same card stays plugged would need a signal of its own, or bindings would
    // keep the old value.
    bool supportsSamplerateConversion() const;
    bool supportsUpdating() const;
    ExoSyncSource syncSource() const;
    // Has no signal of its own: a change of this flag reaches the scene through syncSourceChanged
    // even when the source stays the same.
    bool autoSwitchSyncSource() const;
    ExoCardType exoCardType() const;
    SrcDirection srcDirection() const;
    QString cardName() const;
    bool autoSRCEnabled() const;
    bool samplerateConversionActive() const;
    // The first rate above 40 kHz among the card's inputs 0 to 7; 0 when none is.
    uint cardInputSamplerate() const;
    bool rackConnected() const;
    QString backPlaneRateString() const;
    QString spidVersion() const;
    int networkId() const;
    // 0 to 255 go to the card; other values are ignored.
    void setNetworkId(int id);
    QString razidSerialNumber() const;
    QString razidDeviceName() const;
    // A read right after this call can still give the old name; wait for razidDataChanged instead
    // of reading back.
    void setRazidDeviceName(const QString& name);
    QString razidVersionNumber() const;
    // Read-only as a property, like the receive port; both are changed together through
    // setRazidExternalPorts.
    ushort razidSendPort() const;
    ushort razidReceivePort() const;
    // The property is CONSTANT, so the scene may read this pointer once and keep it. The object
    // must stay the same for the life of the card, and changes inside it have to be announced by
    // the object itself.
    RazidIpConfiguration* razidDynamicIpSetup() const;
    RazidIpConfiguration* razidStaticIpSetup() const;
    // The nine MADI properties of both ports share madiPropertyChanged, so a change on port A also
    // makes bindings on port B read again.
    bool madiSmuxEnabledPortA() const;
    bool madiSmuxEnabledPortB() const;
    ushort madiChannelCountPortA() const;
    ushort madiChannelCountPortB() const;
    QString madiDeviceNamePortA() const;
    QString madiDeviceNamePortB() const;
    QString madiTransmitModeNamePortA() const;
    QString madiTransmitModeNamePortB() const;
    bool madiDualPortMode() const;
    // Covers the card's own firmware; an update of the attached rack is followed separately by
    // rackUpdating and rackUpdateProgress.
    bool updating() const;
    int updateProgress() const;
    bool updateRequired() const;
    bool rackUpdating() const;
    int rackUpdateProgress() const;

    // The number of the core port.
    unsigned short portNumber() const;

    // Takes both ports in one call, so to change just one of them the caller passes the current
    // value of the other.
    Q_INVOKABLE void setRazidExternalPorts(ushort sendPort, ushort receivePort);
    // Texts that are no IPv4 address are sent as address 0.
    Q_INVOKABLE void setRazidStaticIpSetup(const QString& address, const QString& netmask, const QString& gateway,
                                           bool dhcp);
    Q_INVOKABLE void writeRazidCardLogToUsb();

signals:
    void cardTypeChanged();
    void cpuVersionChanged();
    void cpuVersionAvailableChanged();
    void fpgaDateChanged();
    void fpgaDateAvailableChanged();
    void syncSourceChanged();
    void temperatureChanged();
    void cardSamplerateChanged();
    void updatingChanged();
    void updateProgressChanged();
    void updateRequiredChanged();
    void inputCountChanged();
    void outputCountChanged();
    void rackUpdatingChanged();
    void rackUpdateProgressChanged();
    void spidVersionChanged();
    void networkIdChanged();
    // Carries no hint of which value changed; serial number, device name, version and both ports
    // are all read again.
    void razidDataChanged();
    void samplerateConversionActiveChanged();
    void autoSRCEnabledChanged();
    void samplerateConvertDirectionChanged();
    void cardInputSamplerateChanged();
    void rackConnectedChanged();
    void backPlaneRateChanged();
    void madiPropertyChanged();

private slots:
    // Core signals arrive queued, so the target type has to be known to Qt's metatype system for
    // the argument to be copied across threads.
    void onUpdateStartedChanged(Kestrune::Core::ExoCardUpdateTarget target);
    void onUpdateFinishedChanged(Kestrune::Core::ExoCardUpdateTarget target, bool wasSuccessful);
    void onUpdateProcessChanged(Kestrune::Core::ExoCardUpdateTarget target, uchar percent);

private:
    void connectCoreSignals();

    // Not owned: a plain pointer that this class uses for as long as it lives.
    Kestrune::Core::IExoPort* m_port;
    // The four progress members start as idle and belong to the GUI thread, where the queued slots
    // run, so they need no lock.
    bool m_updating = false;
    int m_updateProgress = 0;
    bool m_rackUpdating = false;
    int m_rackUpdateProgress = 0;
    // Unlike the members above, these two pointers have no default value, so the constructor has
    // to set both before a getter can be called.
    RazidIpConfiguration* m_dynamicIpSetup;
    RazidIpConfiguration* m_staticIpSetup;
};

} // namespace Kestrune::UI
