#pragma once

#include "core/loading/IGraphicEqualiserBandData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IGraphicEqualiserBandData for FakeRepository; writes are logged as gain.
class FakeGraphicEqualiserBandRecord final : public KestruneCore::IGraphicEqualiserBandData, public FakeRecord
{
public:
    FakeGraphicEqualiserBandRecord()
    {
        track(m_gain);
    }

    float gain() const override { return m_gain.current; }
    void setGain(float value) override { write("gain", m_gain, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<float>& gainValue() { return m_gain; }

private:
    FakeRecordValue<float> m_gain{0.0f};
};
