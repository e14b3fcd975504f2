/*
 * Holds a tempo and an enabled flag; setters log, store, then emit, so directly connected slots
 * read the new value.
 */
#pragma once

#include "core/console/IGlobalTapTempoControl.h"

#include <QStringList>

// A tap-tempo control that keeps what it is given and records each write.
class RecordingGlobalTapTempoControl : public KestruneCore::IGlobalTapTempoControl
{
public:
    QStringList calls;
    int tempo = 500;
    bool on = true;

    int globalTapTempo() const override { return tempo; }
    void setGlobalTapTempo(int value) override
    {
        calls << QStringLiteral("setGlobalTapTempo(%1)").arg(value);
        tempo = value;
        // Emitted even when the value is unchanged, with no range check on it.
        emit globalTapTempoChanged();
    }
    bool enabled() const override { return on; }
    void setEnabled(bool value) override
    {
        // The flag is formatted as a number: "setEnabled(1)" or "setEnabled(0)".
        calls << QStringLiteral("setEnabled(%1)").arg(value);
        on = value;
        emit enabledChanged();
    }
};
