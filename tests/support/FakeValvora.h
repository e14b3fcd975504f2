#pragma once

#include "core/console/IConsoleLimits.h"
#include "core/console/IConsoleState.h"
#include "core/processing/IValvora.h"

// A tube block reduced to its switch: switching on asks the console limits of its state
// for a tube resource and stays off when refused, switching off and destruction give the
// resource back. `requests` counts the switch-on requests.
class FakeValvora : public KestruneCore::IValvora
{
    Q_OBJECT

public:
    explicit FakeValvora(KestruneCore::IConsoleState* state, QObject* parent = nullptr)
        : IValvora(state, Kestrune::Core::DataLoadScope::Recalled, parent)
    {
    }

    ~FakeValvora() override
    {
        if (limits())
            limits()->deallocateLimit(this);
    }

    void setEnabled(bool enabled) override
    {
        if (!enabled) {
            on = false;
            if (limits())
                limits()->deallocateLimit(this);
            return;
        }
        ++requests;
        on = limits() && limits()->allocateLimit(this);
    }

    bool on = false;
    int requests = 0;

private:
    Kestrune::Core::IConsoleLimits* limits() const { return consoleState() ? consoleState()->consoleLimits() : nullptr; }
};
