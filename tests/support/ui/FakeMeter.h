#pragma once

#include "ui/strip/IMeter.h"

// A meter model whose value and peak a test sets; every change is announced as a refresh.
class FakeMeter : public UserInterface::IMeter
{
    Q_OBJECT

public:
    using UserInterface::IMeter::IMeter;

    int value() const override { return m_value; }
    int peak() const override { return m_peak; }
    void setTarget(std::weak_ptr<KestruneCore::IMeter>) override {}
    void refreshMeterInternal() override { emit meterStateChanged(); }

    void set(int value, int peak)
    {
        m_value = value;
        m_peak = peak;
        emit meterStateChanged();
    }

private:
    int m_value = 0;
    int m_peak = 0;
};
