/*
 * Formats the arguments of each send into a line of text and appends it to one list, so a test can
 * compare values and order across faders, LEDs, pots and meters. Nothing is sent or delayed: a
 * delay only shows up as a suffix. A test reads the list directly or takes and empties it between
 * steps.
 */
#pragma once

#include "worksurface/serial/ISerialMessageSender.h"

#include <QStringList>

// Writes each send as one line of text, in order: "position 3 511", "detent 3 0",
// "backstop 3 0", "mode 3 1", "led 8 255", "rgb 8 #ff0000", "potRequest 0", "level 0 13",
// "peak 0 2"; LED and RGB LED sends with a delay end in " +100ms".
class RecordingSerialMessageSender : public Kestrune::Worksurface::ISerialMessageSender
{
public:
    void sendFaderPosition(quint8 device, quint16 position) override
    {
        calls << QStringLiteral("position %1 %2").arg(device).arg(position);
    }
    void sendFaderBackstop(quint8 device, quint16 position) override
    {
        calls << QStringLiteral("backstop %1 %2").arg(device).arg(position);
    }
    void sendFaderDetent(quint8 device, quint16 position) override
    {
        calls << QStringLiteral("detent %1 %2").arg(device).arg(position);
    }
    void sendFaderMode(quint8 device, Kestrune::Worksurface::FaderMode mode) override
    {
        // The mode is written as its enumerator's number.
        calls << QStringLiteral("mode %1 %2").arg(device).arg(static_cast<int>(mode));
    }
    void sendLedBrightness(quint8 device, quint8 brightness, bool, quint32 delayMs) override
    {
        // The unnamed flag leaves no trace in the line, so a test can't tell its two values apart
        // here.
        calls << QStringLiteral("led %1 %2").arg(device).arg(brightness) + delay(delayMs);
    }
    void sendRgbLedColour(quint8 device, quint32 colour, bool, quint32 delayMs) override
    {
        // Masks off the top byte and pads to six digits: 0xFF00FF00 gives "#00ff00", and
        // 0x000000FF gives "#0000ff".
        calls << QStringLiteral("rgb %1 #%2").arg(device).arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')) + delay(delayMs);
    }
    void sendPotPositionRequest(quint8 device) override { calls << QStringLiteral("potRequest %1").arg(device); }
    void sendMeterLevel(quint8 device, quint8 level) override
    {
        calls << QStringLiteral("level %1 %2").arg(device).arg(level);
    }
    void sendMeterPeak(quint8 device, quint8 peak) override
    {
        calls << QStringLiteral("peak %1 %2").arg(device).arg(peak);
    }

    // The calls so far, forgotten afterwards.
    QStringList take()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }

    QStringList calls;

private:
    // A delay of 0 adds nothing, so an immediate send has no suffix.
    static QString delay(quint32 delayMs) { return delayMs ? QStringLiteral(" +%1ms").arg(delayMs) : QString(); }
};
