#pragma once

#include "core/loading/IPanData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IPanData for FakeRepository; writes are logged as balance, lcrBlend, lrmSendGain.
class FakePanRecord final : public KestruneCore::IPanData, public FakeRecord
{
public:
    FakePanRecord()
    {
        track(m_balance);
        track(m_lcrBlend);
        track(m_lrmSendGain);
    }

    float balance() const override { return m_balance.current; }
    void setBalance(float value) override { write("balance", m_balance, value); }
    float lcrBlend() const override { return m_lcrBlend.current; }
    void setLcrBlend(float value) override { write("lcrBlend", m_lcrBlend, value); }
    float lrmSendGain() const override { return m_lrmSendGain.current; }
    void setLrmSendGain(float value) override { write("lrmSendGain", m_lrmSendGain, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<float>& balanceValue() { return m_balance; }
    FakeRecordValue<float>& lcrBlendValue() { return m_lcrBlend; }
    FakeRecordValue<float>& lrmSendGainValue() { return m_lrmSendGain; }

private:
    FakeRecordValue<float> m_balance{0.0f};
    FakeRecordValue<float> m_lcrBlend{0.0f};
    FakeRecordValue<float> m_lrmSendGain{0.0f};
};
