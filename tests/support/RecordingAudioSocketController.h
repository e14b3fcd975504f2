/*
 * Writes preamp requests of different kinds into one list of strings, so the order between, say, a
 * gain and a phantom request stays visible. Each setter turns its value into text and leaves the
 * common layout to record; no value is kept as state.
 */
#pragma once

#include "core/io/IAudioSocketController.h"

#include <QString>
#include <QStringList>

// Keeps every preamp request as "operation(id, socket type, value)", in order.
class RecordingAudioSocketController : public Kestrune::IAudioSocketController
{
public:
    void setSocketGain(quint16 id, Kestrune::SocketType type, float gain) override
    {
        // QString::number writes up to six significant digits, so 12.5 reads "12.5" and 10 reads
        // "10".
        record("gain", id, type, QString::number(double(gain)));
    }
    void setSocketPhantom(quint16 id, Kestrune::SocketType type, bool on) override
    {
        record("phantom", id, type, on ? "true" : "false");
    }
    void setSocketTrim(quint16 id, Kestrune::SocketType type, float trim) override
    {
        record("trim", id, type, QString::number(double(trim)));
    }
    void setSocketPad(quint16 id, Kestrune::SocketType type, bool on) override
    {
        record("pad", id, type, on ? "true" : "false");
    }
    void setSocketMicLineMode(quint16 id, Kestrune::SocketType type, bool mic) override
    {
        record("mic", id, type, mic ? "true" : "false");
    }
    void setSocketFrequency(quint16 id, Kestrune::SocketType type, int frequency) override
    {
        record("frequency", id, type, QString::number(frequency));
    }

    QStringList calls;

private:
    void record(const char* operation, quint16 id, Kestrune::SocketType type, const QString& value)
    {
        // The socket type goes in as its integer value: a gain of 12.5 for id 3 and a type of
        // value 1 give "gain(3, 1, 12.5)".
        calls << QStringLiteral("%1(%2, %3, %4)").arg(operation).arg(id).arg(int(type)).arg(value);
    }
};
