#pragma once

#include "core/processing/Valvora.h"

// A tube block that counts the switch-on requests it is given, the retries of the limit
// monitor's wait list included.
class FakeValvora : public KestruneCore::Valvora
{
    Q_OBJECT

public:
    explicit FakeValvora(KestruneCore::IConsoleState* state, QObject* parent = nullptr)
        : Valvora(state, 0, 0, KestruneCore::ChannelType::Input, nullptr, parent)
    {
    }

    void setEnabled(bool enabled) override
    {
        if (enabled)
            ++requests;
        Valvora::setEnabled(enabled);
    }

    int requests = 0;
};
