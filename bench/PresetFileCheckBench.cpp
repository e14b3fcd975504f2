// The measure a preset file passes before Qt's reader sees it, at 64 KiB to 4 MiB: an
// export as the program writes it, measured whole and read; and hand-made files whose
// root refers in every entry to one array of numbers or one string, measured whole with
// the expansion bound lifted (each shared value walked once, however often it is referred
// to) and refused with the bound in place.
#include "core/session/BinaryJson.h"
#include "tests/support/ChosenFileFixtures.h"

#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

using Kestrune::Core::BinaryJson;
using ChosenFileFixtures::Shared;

namespace {

double minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// Presets with channel settings of a few dozen entries each, as many as fill `size` bytes
// once written.
const QByteArray& export_(quint32 size)
{
    static std::map<quint32, QByteArray> made;
    QByteArray& bytes = made[size];
    if (!bytes.isEmpty())
        return bytes;
    const QJsonObject preset{
        {"type", 0},
        {"subType", 257},
        {"creationScope", 0},
        {"name", "Lead Vocal"},
        {"group", "Vocals"},
        {"notes", ""},
        {"data",
         QJsonObject{{"busChannel",
                      QJsonObject{{"name", "Drums"},
                                  {"busMode", 1},
                                  {"gain", -6.5},
                                  {"equaliser",
                                   QJsonObject{{"enabled", true},
                                               {"bands", QJsonArray{QJsonObject{{"gain", 4}, {"frequency", 200}},
                                                                    QJsonObject{{"gain", -3}, {"frequency", 1000}}}}}},
                                  {"busSends", QJsonArray{QJsonObject{{"gain", -6}, {"enabled", true}},
                                                          QJsonObject{{"gain", -12}, {"enabled", false}}}}}}}}};
    const int presetSize = BinaryJson::write(QJsonDocument(QJsonArray{preset})).size();
    QJsonArray presets;
    for (int i = 0; i < int(size) / presetSize; ++i)
        presets.append(preset);
    bytes = BinaryJson::write(QJsonDocument(presets));
    return bytes;
}

void measure(benchmark::State& state, const QByteArray& bytes, quint64 bound, BinaryJson::Shape expected)
{
    for (auto _ : state) {
        const BinaryJson::Measure measured = BinaryJson::measure(bytes, BinaryJson::MaxNesting, bound);
        if (measured.shape != expected)
            throw std::runtime_error("the file measured otherwise than expected");
        benchmark::DoNotOptimize(measured.expansion);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["bytes"] = bytes.size();
}

} // namespace

static void BM_MeasureExport(benchmark::State& state)
{
    measure(state, export_(quint32(state.range(0))), BinaryJson::MaxExpansion, BinaryJson::Shape::Readable);
}

static void BM_MeasureSharedArraysWhole(benchmark::State& state)
{
    measure(state, ChosenFileFixtures::sharedValues(quint32(state.range(0)), Shared::Array),
            std::numeric_limits<quint64>::max(), BinaryJson::Shape::Readable);
}

static void BM_MeasureSharedStringsWhole(benchmark::State& state)
{
    measure(state, ChosenFileFixtures::sharedValues(quint32(state.range(0)), Shared::String),
            std::numeric_limits<quint64>::max(), BinaryJson::Shape::Readable);
}

static void BM_RefuseSharedArrays(benchmark::State& state)
{
    measure(state, ChosenFileFixtures::sharedValues(quint32(state.range(0)), Shared::Array), BinaryJson::MaxExpansion,
            BinaryJson::Shape::TooLarge);
}

// What the import does with an export once measured: Qt's reader, for scale.
static void BM_ReadExport(benchmark::State& state)
{
    const QByteArray& bytes = export_(quint32(state.range(0)));
    for (auto _ : state) {
        const QJsonDocument document = BinaryJson::read(bytes);
        if (!document.isArray())
            throw std::runtime_error("the export did not read back");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

#define SIZES RangeMultiplier(4)->Range(64 << 10, 4 << 20)
BENCHMARK(BM_MeasureExport)->SIZES->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", minimum);
BENCHMARK(BM_MeasureSharedArraysWhole)
    ->SIZES->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", minimum);
BENCHMARK(BM_MeasureSharedStringsWhole)
    ->SIZES->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", minimum);
BENCHMARK(BM_RefuseSharedArrays)->SIZES->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", minimum);
BENCHMARK(BM_ReadExport)->SIZES->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", minimum);
