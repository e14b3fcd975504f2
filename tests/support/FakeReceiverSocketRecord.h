#pragma once

#include "core/loading/IReceiverSocketData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IReceiverSocketData for FakeRepository; writes are logged as routedSocketId.
class FakeReceiverSocketRecord final : public KestruneCore::IReceiverSocketData, public FakeRecord
{
public:
    FakeReceiverSocketRecord()
    {
        track(m_routedSocketId);
    }

    unsigned long long socketId() const override { return id; }
    unsigned long long id = 0;

    unsigned long long routedSocketId() const override { return m_routedSocketId.current; }
    void setRoutedSocketId(unsigned long long value) override { write("routedSocketId", m_routedSocketId, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<unsigned long long>& routedSocketIdValue() { return m_routedSocketId; }

private:
    FakeRecordValue<unsigned long long> m_routedSocketId{0};
};
