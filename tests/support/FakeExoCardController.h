/*
 * Turns each request made to a slot's controller into text for a test to compare. Preamp requests
 * are forwarded to an inner recorder and read through calls(), while card settings are formatted
 * here and appended to their own list. Since the two lists are separate, each keeps its own order,
 * but the order between a preamp request and a card setting is not kept.
 */
#pragma once

#include "core/io/ExoCardController.h"
#include "tests/support/RecordingAudioSocketController.h"

// The socket controller of a slot that keeps every preamp request, as
// RecordingAudioSocketController does, instead of passing it to a card; the card
// settings are kept as "hydraId(7)", "razidName(Stage)", "razidPorts(send, receive)",
// "razidIp(address, netmask, gateway, dhcp)" and "razidUsbLog()".
class FakeExoCardController : public Kestrune::Core::ExoCardController
{
public:
    void setSocketGain(quint16 id, Kestrune::SocketType type, float gain) override
    {
        // Forwarding lets the recorder decide the text format, so preamp expectations match those
        // of tests that use the recorder directly.
        recorder.setSocketGain(id, type, gain);
    }
    void setSocketPhantom(quint16 id, Kestrune::SocketType type, bool on) override
    {
        recorder.setSocketPhantom(id, type, on);
    }
    void setSocketTrim(quint16 id, Kestrune::SocketType type, float trim) override
    {
        recorder.setSocketTrim(id, type, trim);
    }
    void setSocketPad(quint16 id, Kestrune::SocketType type, bool on) override { recorder.setSocketPad(id, type, on); }
    void setSocketMicLineMode(quint16 id, Kestrune::SocketType type, bool mic) override
    {
        recorder.setSocketMicLineMode(id, type, mic);
    }
    void setSocketFrequency(quint16 id, Kestrune::SocketType type, int frequency) override
    {
        recorder.setSocketFrequency(id, type, frequency);
    }

    // The quint8 is promoted to an integer when formatted, so 7 appears as the digit 7 and not as
    // a character code.
    void updateHydraNetworkId(quint8 id) override { settings << QStringLiteral("hydraId(%1)").arg(id); }
    void updateRazidDeviceName(const QString& name) override { settings << QStringLiteral("razidName(%1)").arg(name); }
    void updateRazidExternalPorts(quint16 sendPort, quint16 receivePort) override
    {
        // The send port comes first, so sending on 5000 and receiving on 5001 gives
        // "razidPorts(5000, 5001)".
        settings << QStringLiteral("razidPorts(%1, %2)").arg(sendPort).arg(receivePort);
    }
    void updateRazidStaticIpConfig(const Kestrune::Core::RazidIpConfig& config) override
    {
        // Each arg() call fills the lowest-numbered marker still left, so the order of the calls
        // must follow the order of the fields in the text. The flag is spelled out as a word
        // because a bool passed to arg() would appear as 1 or 0.
        settings << QStringLiteral("razidIp(%1, %2, %3, %4)")
                        .arg(config.ipAddress)
                        .arg(config.netmask)
                        .arg(config.gateway)
                        .arg(config.dhcpEnabled ? "true" : "false");
    }
    void writeRazidUsbLog() override { settings << QStringLiteral("razidUsbLog()"); }

    // Returns the recorder's live list, so a reference kept by a test also shows later requests,
    // but it must not outlive this controller.
    const QStringList& calls() const { return recorder.calls; }
    QStringList settings;

private:
    RecordingAudioSocketController recorder;
};
