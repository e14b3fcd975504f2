// The identity record's integrity hash, computed over a full data part.
#include "app/EepromUtil.h"

#include <benchmark/benchmark.h>

static void BM_EepromHash(benchmark::State& state)
{
    const QByteArray data(EepromUtil::RecordSize - EepromUtil::HashSize, 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(EepromUtil::calculateHash(data));
}
BENCHMARK(BM_EepromHash);
