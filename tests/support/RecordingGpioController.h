/*
 * Logs session loads, triggers and output writes in `calls`; the input reads as false throughout.
 */
#pragma once

#include "core/session/IGpioController.h"

#include <QStringList>

// Records the calls it gets; the output is a plain state.
class RecordingGpioController : public Kestrune::Core::IGpioController
{
public:
    QStringList calls;
    bool outputState = false;

    void onLoadSession() override { calls << "onLoadSession"; }
    bool input() const override { return false; }
    bool output() const override { return outputState; }
    void setOutput(bool output) override
    {
        // True is logged as "setOutput(1)". The signal follows each write, repeated values
        // included, after the state is stored.
        calls << QStringLiteral("setOutput(%1)").arg(output);
        outputState = output;
        emit outputChanged();
    }
    void gpiTriggered() override { calls << "gpiTriggered"; }
};
