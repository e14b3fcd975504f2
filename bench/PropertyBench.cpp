// The cost of a parameter write: a change that reaches the owner's observer, and a
// repeated write of the current value, which must stop at one comparison.
#include "common/Limits.h"
#include "common/Property.h"

#include <benchmark/benchmark.h>

namespace {

struct Owner
{
    float lastGain = 0.0f;
    float lastDelta = 0.0f;
    void gainChanged(float gain, float delta)
    {
        lastGain = gain;
        lastDelta = delta;
    }
};

using BandGain = Kestrune::Common::Property<float, Kestrune::Core::Limits::EqualiserBand::Gain, true>;

void BM_PropertySetWithOneObserver(benchmark::State& state)
{
    Owner owner;
    BandGain gain(&owner, &Owner::gainChanged, 0.0f);
    float value = 1.0f;
    for (auto _ : state) {
        gain.internalSetValue(value, false, Kestrune::Common::ValueChangeReason::Direct);
        value = -value;
        benchmark::DoNotOptimize(owner.lastDelta);
    }
}
BENCHMARK(BM_PropertySetWithOneObserver);

void BM_PropertySetUnchangedValue(benchmark::State& state)
{
    Owner owner;
    BandGain gain(&owner, &Owner::gainChanged, 3.0f);
    const float value = 3.0f;
    for (auto _ : state) {
        gain.internalSetValue(value, false, Kestrune::Common::ValueChangeReason::Direct);
        benchmark::DoNotOptimize(owner.lastGain);
    }
}
BENCHMARK(BM_PropertySetUnchangedValue);

} // namespace
