#pragma once

#include "core/io/ISamplerateSource.h"

namespace Kestrune::Core {

// Reads and writes the sample rate of the bound session record. Without a live record it
// reports the fallback rate and ignores changes.
class SamplerateSource : public ISamplerateSource
{
    Q_OBJECT

public:
    static constexpr SampleRate FallbackSampleRate = SampleRate::SampleRate96kHz;

    SamplerateSource();

    SampleRate sampleRate() const override;
    void setSampleRate(SampleRate sampleRate) override;
    // Every binding announces the rate, so listeners learn the rate of a newly loaded session
    // even when it equals the previous one.
    void setData(const std::weak_ptr<ISessionData>& data) override;

private:
    std::weak_ptr<ISessionData> m_data;
};

} // namespace Kestrune::Core
