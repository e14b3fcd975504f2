// Fuzz target: bytes read as Qt's binary JSON, the format of preset files. The import lets
// Qt's reader see only what the measure accepts, so the measure's promise is checked against
// what the reader then builds: for a document it accepts, Qt's reader (and a walk and a copy
// of the result, as the import makes) builds no more entries and string characters and no
// deeper nesting than it said, and holds no more memory than a bound per entry. A read that
// blows up instead is a finding too: in a fuzzer by its memory and time limits (-rss_limit_mb,
// -malloc_limit_mb, -timeout), in a replay by the address space bound set here and CTest's
// time limit.
#include "fuzz/FuzzEnvironment.h"

#include "core/session/BinaryJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <malloc.h>
#include <sys/resource.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIXDESK_FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MIXDESK_FUZZ_ASAN 1
#endif
#ifdef MIXDESK_FUZZ_ASAN
#include <sanitizer/allocator_interface.h>
#endif

using Kestrune::Core::BinaryJson;

namespace {

// A lower bound than the import's keeps a document at the bound a fraction of a second's
// read under the sanitizers; the promise checked is the same at any bound.
constexpr quint64 ExpansionBound = 1 << 20;
// Qt's reader holds some 17 bytes per entry and two per string character, and an array or
// object of its own for each one read; every one of them is an entry to the measure.
constexpr quint64 BytesPerEntry = 256;
constexpr quint64 SlackBytes = 4 << 20;

struct Built
{
    quint64 expansion = 0;
    int nesting = 0;
};

// What the measure counts, of what Qt's reader built: every entry, key and string
// character, and how deep arrays and objects nest (a container being 1).
void walk(const QJsonValue& value, int depth, Built& built)
{
    if (value.isString())
        built.expansion += quint64(value.toString().size());
    if (!value.isArray() && !value.isObject())
        return;
    built.nesting = std::max(built.nesting, depth);
    if (value.isArray()) {
        for (const QJsonValue& entry : value.toArray()) {
            ++built.expansion;
            walk(entry, depth + 1, built);
        }
        return;
    }
    const QJsonObject object = value.toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        built.expansion += 1 + quint64(entry.key().size());
        walk(entry.value(), depth + 1, built);
    }
}

quint64 allocatedBytes()
{
#ifdef MIXDESK_FUZZ_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    // Blocks in use in the heap, and those large enough to be mapped apart.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// Without the sanitizers (a replay in an ordinary build) a read without end meets
// std::bad_alloc, an abort, within 2 GiB more than the process holds; with them the
// fuzzer's own limits bound it.
void boundMemoryOnce()
{
#ifndef MIXDESK_FUZZ_ASAN
    static const bool bounded = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmSize:", 0) == 0) {
                const rlimit limit{rlim_t(std::stoull(line.substr(7)) * 1024 + (2ull << 30)), RLIM_INFINITY};
                ::setrlimit(RLIMIT_AS, &limit);
            }
        }
        return true;
    }();
    (void)bounded;
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::prepare();
    boundMemoryOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    if (!BinaryJson::hasSoundHeader(bytes))
        return 0;
    const BinaryJson::Measure measured = BinaryJson::measure(bytes, BinaryJson::MaxNesting, ExpansionBound);
    if (measured.shape != BinaryJson::Shape::Readable)
        return 0;
    if (measured.nesting < 1 || measured.nesting > BinaryJson::MaxNesting || measured.expansion > ExpansionBound)
        FuzzEnvironment::fail("a readable measure out of its bounds");

    const quint64 before = allocatedBytes();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QJsonDocument document = QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
    QT_WARNING_POP
    const quint64 held = allocatedBytes();
    if (held > before && held - before > SlackBytes + BytesPerEntry * measured.expansion)
        FuzzEnvironment::fail("the read holds more memory than the measure allows");
    if (document.isNull())
        return 0;

    Built built;
    walk(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), 1, built);
    if (built.expansion > measured.expansion)
        FuzzEnvironment::fail("the read built more entries and characters than the measure counted");
    if (built.nesting > measured.nesting)
        FuzzEnvironment::fail("the read nests deeper than the measure found");
    // The copy the import makes of each preset's settings, of the whole document here.
    const QByteArray text = document.toJson(QJsonDocument::Compact);
    if (text.isEmpty())
        FuzzEnvironment::fail("a document read is written as no text");
    return 0;
}
