#pragma once

#include "core/io/ExoCardPortMode.h"
#include "core/io/ExoCardUpdateTarget.h"
#include "core/io/RazidIpConfig.h"
#include "core/io/RazidIpConfigType.h"
#include "core/io/SrcDirection.h"

#include <QObject>
#include <QString>

namespace Kestrune {
namespace Core {

// What is known of the card in an expansion slot. The card control keeps this state in
// the engine thread and announces changes by signal; readers in other threads follow the
// signals and read the getters afterwards. Card codes and the card library's values are
// given by their numbers.
class ExoCard : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ExoCard() override = default;

    // The card library's type code of the card now in the slot: 0 none, 32 the V2424
    // card, 33 the automixer card.
    virtual quint8 connectedCard() const = 0;
    // A card is present in the slot.
    bool connected() const { return connectedCard() != 0; }
    // A stage rack is connected to the card.
    virtual bool rackConnected() const = 0;

    // Status the card reports: degrees Celsius, its sample rate, the version of its
    // microcontroller program and the date of its FPGA image.
    virtual quint8 temperature() const = 0;
    virtual quint32 cardSampleRate() const = 0;
    virtual quint8 version() const = 0;
    virtual QString fpgaDate() const = 0;
    // Version and date of the images the console holds for the connected card type.
    virtual quint8 availableVersion() const = 0;
    virtual QString availableFpgaDate() const = 0;
    // The card's firmware differs from the images the console holds.
    virtual bool requiresUpdate() const = 0;

    virtual quint8 backplaneRate() const = 0;
    // A port of the card (0 to 9), 253 free-running 48 kHz, 254 word clock, 255 the console.
    virtual quint8 syncSource() const = 0;
    virtual bool autoSwitchSyncSource() const = 0;
    // Ports 0 to 7; 0 and false for any other port.
    virtual quint32 portInputSamplerate(quint8 port) const = 0;
    virtual bool portLockedToFrame(quint8 port) const = 0;

    virtual bool supportsSamplerateConversion() const = 0;
    virtual bool automaticSRCOn() const = 0;
    virtual bool samplerateConversionActive() const = 0;
    virtual bool samplerateConversionError() const = 0;
    virtual SrcDirection samplerateConversionDirection() const = 0;

    virtual QString danteSpidVersion() const = 0;
    virtual quint8 hydraOptocoreNetworkId() const = 0;

    // MADI ports 0 (A) and 1 (B); another port answers false, 0, device 4 and mode 8.
    virtual ExoCardPortMode madiPortMode() const = 0;
    virtual bool madiSmuxEnabled(quint8 port) const = 0;
    virtual quint16 madiChannelCount(quint8 port) const = 0;
    virtual quint8 madiDeviceType(quint8 port) const = 0;
    virtual quint8 madiTransmitMode(quint8 port) const = 0;

    virtual QString razidSerialNumber() const = 0;
    virtual QString razidDeviceName() const = 0;
    virtual QString razidVersionNumber() const = 0;
    virtual quint16 razidReceivePort() const = 0;
    virtual quint16 razidSendPort() const = 0;
    virtual RazidIpConfig razidIpConfig(RazidIpConfigType type) const = 0;

    // Audio inputs and outputs of the connected card type.
    virtual quint16 inputCount() const = 0;
    virtual quint16 outputCount() const = 0;

    // Writes one line to the slot's card log at the card library's level code (3 a
    // warning); the card's logger decides whether that level is shown.
    virtual void log(quint32 level, const QString& line) const = 0;

signals:
    void cardStatusChanged();
    void connectedCardChanged();
    void backplaneRateChanged();
    void syncSourceChanged();
    void portInputSamplerateChanged(quint8 port_number);
    void portLockedToFrameChanged(quint8 port_number);
    void samplerateConversionActiveChanged();
    void automaticSRCOnChanged();
    void samplerateConversionErrorChanged();
    void samplerateConversionDirectionChanged();
    void rackConnectedChanged();
    void availableCodeVersionsChanged();
    void updateStartedChanged(Kestrune::Core::ExoCardUpdateTarget target);
    void updateFinishedChanged(Kestrune::Core::ExoCardUpdateTarget target, bool was_successful);
    void updateProcessChanged(Kestrune::Core::ExoCardUpdateTarget target, quint8 percent);
    void inputSamplerateWarningNotification(quint8 port_number);
    void danteSpidVersionChanged();
    void hydraOptocoreNetworkIdChanged();
    void madiSpecificDataChanged();
    void razidSpecificDataChanged();
};

} // namespace Core
} // namespace Kestrune
