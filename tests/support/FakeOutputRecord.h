#pragma once

#include "core/loading/IOutputData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IOutputData for FakeRepository; writes are logged as position, trim.
class FakeOutputRecord final : public KestruneCore::IOutputData, public FakeRecord
{
public:
    FakeOutputRecord()
    {
        track(m_position);
        track(m_trim);
    }

    KestruneCore::ChannelBusSendPosition position() const override { return m_position.current; }
    void setPosition(KestruneCore::ChannelBusSendPosition value) override { write("position", m_position, value); }
    float trim() const override { return m_trim.current; }
    void setTrim(float value) override { write("trim", m_trim, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<KestruneCore::ChannelBusSendPosition>& positionValue() { return m_position; }
    FakeRecordValue<float>& trimValue() { return m_trim; }

private:
    FakeRecordValue<KestruneCore::ChannelBusSendPosition> m_position{KestruneCore::ChannelBusSendPosition()};
    FakeRecordValue<float> m_trim{0.0f};
};
