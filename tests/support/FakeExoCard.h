/*
 * Reports a card state in which only the card type and the rack flag can vary; the remaining
 * getters return constants. A test either assigns the two fields silently or calls
 * changeConnectedCard() to announce a new type through the signal. Log lines pile up in order in a
 * list that the test reads directly.
 */
#pragma once

#include "core/io/ExoCard.h"

#include <QList>
#include <QPair>
#include <QString>

// The card state of a slot whose card type and rack the test sets; it keeps every log
// line with its level. The other values read as a new slot's state does.
class FakeExoCard : public Kestrune::Core::ExoCard
{
public:
    quint8 connectedCard() const override { return cardType; }
    bool rackConnected() const override { return rack; }
    // Stores the line at whatever level it comes with; nothing is filtered, so a test must pick
    // out the levels it cares about.
    void log(quint32 level, const QString& line) const override { lines << qMakePair(level, line); }

    quint8 temperature() const override { return 0; }
    quint32 cardSampleRate() const override { return 0; }
    quint8 version() const override { return 0; }
    QString fpgaDate() const override { return {}; }
    quint8 availableVersion() const override { return 0; }
    QString availableFpgaDate() const override { return {}; }
    bool requiresUpdate() const override { return false; }
    quint8 backplaneRate() const override { return 0; }
    // One of the few fixed answers that is not zero, empty or false; code that compares sync
    // sources sees 255 here whatever has been requested elsewhere.
    quint8 syncSource() const override { return 255; }
    bool autoSwitchSyncSource() const override { return false; }
    quint32 portInputSamplerate(quint8) const override { return 0; }
    bool portLockedToFrame(quint8) const override { return false; }
    bool supportsSamplerateConversion() const override { return false; }
    bool automaticSRCOn() const override { return false; }
    bool samplerateConversionActive() const override { return false; }
    bool samplerateConversionError() const override { return false; }
    // Empty braces give a value-initialised result, so no particular direction is named here.
    Kestrune::Core::SrcDirection samplerateConversionDirection() const override { return {}; }
    QString danteSpidVersion() const override { return {}; }
    quint8 hydraOptocoreNetworkId() const override { return 0; }
    Kestrune::Core::ExoCardPortMode madiPortMode() const override { return Kestrune::Core::ExoCardPortMode::Dual; }
    bool madiSmuxEnabled(quint8) const override { return false; }
    quint16 madiChannelCount(quint8) const override { return 0; }
    // The answer depends on the port: ports 0 and 1 give 0, while port 2 and above give 4.
    quint8 madiDeviceType(quint8 port) const override { return port > 1 ? 4 : 0; }
    quint8 madiTransmitMode(quint8) const override { return 8; }
    QString razidSerialNumber() const override { return {}; }
    QString razidDeviceName() const override { return {}; }
    QString razidVersionNumber() const override { return {}; }
    quint16 razidReceivePort() const override { return 0; }
    quint16 razidSendPort() const override { return 0; }
    Kestrune::Core::RazidIpConfig razidIpConfig(Kestrune::Core::RazidIpConfigType) const override { return {}; }
    quint16 inputCount() const override { return 0; }
    quint16 outputCount() const override { return 0; }

    // As the card control does when the library reports another card.
    void changeConnectedCard(quint8 type)
    {
        // The type is stored before the signal goes out, so a directly connected slot that calls
        // connectedCard() already gets the new value. The signal is emitted even when the type is
        // the same as before, which lets a test check how a repeated report is handled.
        cardType = type;
        emit connectedCardChanged();
    }

    // Assigning this directly changes what connectedCard() answers without any signal, which suits
    // setup before the code under test is connected.
    quint8 cardType = 0;
    // Has no notifying counterpart to changeConnectedCard(), so a change is seen only when
    // rackConnected() is next called.
    bool rack = false;
    // Mutable because log() is const in the interface yet has to append.
    mutable QList<QPair<quint32, QString>> lines;
};
