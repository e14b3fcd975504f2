#pragma once

#include <QObject>

namespace Kestrune::Core {

// The console's general-purpose input and output for external show control: a pulse on
// the input recalls a snapshot, the output is a state that snapshots and macros switch.
class IGpioController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A new session starts with the output off.
    virtual void onLoadSession() = 0;
    // The input line is never read here.
    virtual bool input() const = 0;
    virtual bool output() const = 0;
    virtual void setOutput(bool output) = 0;
    // Handles one pulse on the input.
    virtual void gpiTriggered() = 0;

signals:
    void outputChanged();
};

} // namespace Kestrune::Core
