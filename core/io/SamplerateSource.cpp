/*
 * Forwards reads and writes of the rate to a session record it holds only weakly, and signals
 * changes to listeners.
 */
#include "core/io/SamplerateSource.h"

#include "core/session/ISessionData.h"

namespace Kestrune::Core {

SamplerateSource::SamplerateSource()
    : ISamplerateSource(nullptr)
{
}

SampleRate SamplerateSource::sampleRate() const
{
    const std::shared_ptr<ISessionData> data = m_data.lock();
    return data ? data->sampleRate() : FallbackSampleRate;
}

void SamplerateSource::setSampleRate(SampleRate sampleRate)
{
    const std::shared_ptr<ISessionData> data = m_data.lock();
    if (!data || data->sampleRate() == sampleRate)
        return;
    // The record is written before the signal goes out, so a listener that reads the rate back
    // does not see the old state.
    data->setSampleRate(sampleRate);
    emit sampleRateChanged(sampleRate);
}

void SamplerateSource::setData(const std::weak_ptr<ISessionData>& data)
{
    // Bind first: sampleRate() below reads m_data, and an empty or expired pointer makes it
    // announce the 96 kHz fallback.
    m_data = data;
    emit sampleRateChanged(sampleRate());
}

} // namespace Kestrune::Core
