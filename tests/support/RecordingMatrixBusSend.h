/*
 * Implements a matrix send whose setters count each write before comparing it with the stored
 * value, so a repeated write raises the counter but changes nothing and emits no signal.
 */
#pragma once

#include "core/console/IMatrixBusSend.h"

// A matrix send that keeps its level and switch and counts the writes that reach it.
class RecordingMatrixBusSend : public KestruneCore::IMatrixBusSend
{
    Q_OBJECT

public:
    explicit RecordingMatrixBusSend(QObject* parent = nullptr)
        : IMatrixBusSend(nullptr, parent)
    {
    }

    quint16 matrixInputNumber() const override { return 1; }
    quint16 busId() const override { return 0; }
    quint16 busNumber() const override { return 1; }
    QString name() const override { return QString(); }
    bool enabled() const override { return on; }
    void setEnabled(bool enabled) override
    {
        ++enableWrites;
        if (enabled == on)
            return;
        // Stored before the signal goes out, so a directly connected slot that calls enabled()
        // reads the new value.
        on = enabled;
        emit enabledChanged(on);
    }
    float gain() const override { return level; }
    void setGain(float gain) override
    {
        ++gainWrites;
        if (gain == level)
            return;
        level = gain;
        emit gainChanged(level);
    }

    bool on = false;
    float level = -150.0f;
    int enableWrites = 0;
    int gainWrites = 0;
};
