// Writes the seed corpus of the fuzz targets from the program's own code: engine frames
// and byte streams as the engine would send them, OSC packets for addresses of the
// grammar, session files of versions 62, 84 and 99 together with the damaged files a
// session file may arrive as, streams of card frames as expansion cards send them, preset
// files as an export writes them, beside the damaged ones an import may be given, streams
// of work-surface frames as the sections send them, and firmware images of the shapes the
// card updaters read, with the damaged ones a firmware folder may hold, and binary JSON as
// Qt writes it beside documents whose containers are named another kind than they are.
// Run by hand after a format change:
//   build/fuzz/fuzz_seed_writer fuzz/corpus
#include "fuzz/FuzzEnvironment.h"

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/OscParser.h"
#include "exo/ExoMessage.h"
#include "exo/cards/OptocoreMessage.h"
#include "exo/cards/PilotraMessage.h"

#include "core/console/ConsoleSettings.h"
#include "core/session/BinaryJson.h"
#include "core/session/IPreset.h"
#include "core/session/IPresetListChangeListener.h"
#include "core/session/PresetManager.h"
#include "database/sqlite/KeptChangesFile.h"
#include "tests/database/sqlite/SessionFileFixtures.h"
#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/FakePresetRepository.h"
#include "tests/support/worksurface/FrameBytes.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <vector>

using EMS::EngineMessage;
using namespace SessionFileFixtures;

namespace {

// Seed session files use the smallest page size, which keeps them a few kilobytes each.
constexpr int kSeedPageSize = 512;
constexpr int kSeedSnapshots = 20;

void save(const QDir& folder, const char* name, const QByteArray& bytes)
{
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "seed writer: cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

QDir subfolder(const QDir& root, const char* name)
{
    root.mkpath(QString::fromLatin1(name));
    return QDir(root.filePath(QString::fromLatin1(name)));
}

// The frames joined into one stream, saved as it arrives all at once ("whole") and in
// chunks ("chunked"): the first byte of a stream seed shapes its chunks (0: all at once).
void saveStreams(const QDir& folder, const std::vector<QByteArray>& frames)
{
    QByteArray stream;
    for (const QByteArray& frame : frames)
        stream += frame;
    save(folder, "whole", QByteArray(1, '\0') + stream);
    save(folder, "chunked", QByteArray(1, '\x07') + stream);
}

std::vector<QByteArray> engineFrames()
{
    EngineMessage fader(5, 0, EngineMessage::Fader, EngineMessage::FaderGain, true);
    fader.setValue(-6.5f);
    EngineMessage mute(12, 0, EngineMessage::Fader, EngineMessage::FaderMute, false);
    mute.setValue(1);
    EngineMessage keepAlive(0, 0, EngineMessage::System, EngineMessage::KeepAlive, false);
    keepAlive.setValue(0);
    keepAlive.setStatusCode(EngineMessage::MessageAck);
    EngineMessage sequenceError(0, 0, EngineMessage::System, EngineMessage::SequenceError, false);
    sequenceError.setValue(int(0x00120034));
    EngineMessage meters(0, 0, EngineMessage::Meters, EngineMessage::DMABlock, false);
    meters.setData(QByteArray::fromHex("0000803f000000bf0000000000002041cdcccc3d"));
    EngineMessage error(3, 2, EngineMessage::EQ, EngineMessage::EqGain, false);
    error.setValue(2.0f);
    error.setStatusCode(EngineMessage::CheckSumError);
    return {fader.toSerialStream(1),        mute.toSerialStream(2),   keepAlive.toSerialStream(3),
            sequenceError.toSerialStream(4), meters.toSerialStream(5), error.toSerialStream(6)};
}

void writeEngineSeeds(const QDir& root)
{
    const std::vector<QByteArray> frames = engineFrames();
    const QDir frameFolder = subfolder(root, "engine_frame");
    const char* const frameNames[] = {"fader", "mute", "keepalive", "sequence-error", "meters", "error-status"};
    for (size_t i = 0; i < frames.size(); ++i)
        save(frameFolder, frameNames[i], frames[i]);

    const QDir streamFolder = subfolder(root, "engine_receive");
    saveStreams(streamFolder, frames);
    save(streamFolder, "noise-between", QByteArray(1, '\x2A') + QByteArray::fromHex("00a5ff13") + frames[0]
                                             + QByteArray(5, '\xA5') + frames[4] + frames[5].left(9));
}

void writeOscSeeds(const QDir& root)
{
    const EMS::OscParser parser;
    const QDir folder = subfolder(root, "osc_reader");
    // Addresses of the grammar with numbers in place of its patterns, each with a value.
    const QRegularExpression range(QStringLiteral("\\[0-\\d+\\]"));
    const QStringList addresses = parser.listMessages();
    const QVariant values[] = {QVariant(-3.5f), QVariant(int(1)), QVariant(QStringLiteral("Vocal"))};
    int written = 0;
    for (int i = 0; i < addresses.size() && written < 9; i += qMax(1, addresses.size() / 9), ++written) {
        QString address = addresses.at(i);
        address.replace(QLatin1Char('*'), QStringLiteral("5")).replace(range, QStringLiteral("2"));
        const QByteArray packet = EMS::OscParser::toOsc(address.toUtf8(), values[written % 3]);
        save(folder, qPrintable(QStringLiteral("address-%1").arg(written)), packet);
    }
}

QByteArray smallBaseline(const QString& path, int version)
{
    writeBaseline(path, version);
    {
        SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
        file.execute("PRAGMA page_size = " + std::to_string(kSeedPageSize) + "; VACUUM;");
    }
    return readAll(path);
}

void writeSessionSeeds(const QDir& root)
{
    QTemporaryDir scratch;
    const auto path = [&scratch](const char* name) { return scratch.filePath(QString::fromLatin1(name)); };
    const QDir folder = subfolder(root, "session_file");

    save(folder, "v62.session", smallBaseline(path("v62"), 62));
    save(folder, "v84.session", smallBaseline(path("v84"), 84));
    writeNewest(path("v99"), kSeedPageSize, kSeedSnapshots);
    save(folder, "v99.session", readAll(path("v99")));

    writeTruncatedNewest(path("truncated"), path("v99"));
    save(folder, "v99-first-100-bytes.session", readAll(path("truncated")));
    writeBrokenSchemaPage(path("schema-page"), path("v99"));
    save(folder, "v99-broken-schema-page.session", readAll(path("schema-page")));
    writeBrokenInnerPage(path("inner-page"), path("v99"));
    save(folder, "v99-broken-inner-page.session", readAll(path("inner-page")));
    writeVersion(path("v120"), 120);
    save(folder, "v120.session", readAll(path("v120")));
    // A whole file whose header claims 2^31 - 1 pages, with the change counter that makes
    // SQLite trust that claim.
    QByteArray claimedPages = readAll(path("v99"));
    for (int i = 0; i < 4; ++i) {
        claimedPages[28 + i] = i == 0 ? char(0x7F) : char(0xFF);
        claimedPages[92 + i] = claimedPages[24 + i];
    }
    save(folder, "v99-claimed-pages.session", claimedPages);
    writeRowsOfMissingSnapshots(path("missing-snapshots"), kSeedPageSize);
    save(folder, "v99-rows-of-missing-snapshots.session", readAll(path("missing-snapshots")));
    writeRowsTheProgramNeverLeaves(path("never-left"), kSeedPageSize);
    save(folder, "v99-rows-the-program-never-leaves.session", readAll(path("never-left")));
    writeSnapshotNumbersBeyondSixteenBits(path("numbers-beyond"), kSeedPageSize);
    save(folder, "v99-snapshot-numbers-beyond-sixteen-bits.session", readAll(path("numbers-beyond")));
    save(folder, "empty.session", QByteArray());
    save(folder, "text.session", QByteArray("Gig at the town hall\nchannel 1: vocal\n"));
}

std::vector<QByteArray> cardFrames()
{
    using namespace Quorvel::EXO;
    const auto frame = [](ExoMessage message) {
        const std::string bytes = message.serialize();
        return QByteArray(bytes.data(), int(bytes.size()));
    };
    const auto optocore = [&frame](OptocoreMessageId id, std::vector<std::uint8_t> data) {
        return frame(ExoMessage(ExoMessageType::Optocore, 0,
                                OptocoreMessage(id, OptocoreRingAddress::Module, data).serialize()));
    };
    // A status reply: card code, version, temperature, FPGA date, 48000 Hz, master slot.
    std::string status = {char(20), char(5), char(40)};
    status += "2021-01-01";
    status += std::string{char(0x80), char(0xBB), 0, 0, 1};
    const std::vector<std::uint8_t> setup(16, 2);
    return {frame(ExoMessage(ExoMessageType::Status, 0, status)),
            frame(ExoMessage(ExoMessageType::Restart, 0, {})),
            frame(ExoMessage(ExoMessageType::InputSampleRate, 0, {0x80, 0xBB, 0x00, 0x00})),
            frame(ExoMessage(ExoMessageType::SyncSource, 0, {1})),
            frame(ExoMessage(ExoMessageType::ClockLockedToFrame, 1, {1})),
            frame(ExoMessage(ExoMessageType::CardStatus, 20, {1, 2, 3})),
            frame(ExoMessage(ExoMessageType::Pilotra, 0, PilotraMessage(PilotraHeader::ChatMessage, 0, {1, 2, 3, 4}).serialize())),
            frame(ExoMessage(ExoMessageType::Pilotra, 0, PilotraMessage(PilotraHeader::InputGain, 3, 12.5f).serialize())),
            optocore(OptocoreMessageId::ReadId, {3}),
            optocore(OptocoreMessageId::ReadSystemSetup, setup),
            optocore(OptocoreMessageId::ReadDeviceSignature, {0x4B}),
            frame(ExoMessage(ExoMessageType::ChecksumError, 0, {})),
            frame(ExoMessage(ExoMessageType::ClearToSend, 0, {})),
            // A MADI card with a rack on port A: format, device, rack, cards, date, supply,
            // port mode, SMUX and a socket report.
            frame(ExoMessage(static_cast<ExoMessageType>(35), 0, {0, 57})),
            frame(ExoMessage(static_cast<ExoMessageType>(36), 0, {1})),
            frame(ExoMessage(static_cast<ExoMessageType>(40), 0, {2})),
            frame(ExoMessage(static_cast<ExoMessageType>(41), 0, {3, 2})),
            frame(ExoMessage(static_cast<ExoMessageType>(42), 0, {0x15, 0x06, 0x20, 0x21})),
            frame(ExoMessage(static_cast<ExoMessageType>(43), 0, {1, 0xF1, 150})),
            frame(ExoMessage(static_cast<ExoMessageType>(53), 0, {1})),
            frame(ExoMessage(static_cast<ExoMessageType>(55), 0, {1})),
            frame(ExoMessage(ExoMessageType::Pilotra, 0, PilotraMessage(PilotraHeader::PhantomPower, 5, true).serialize())),
            // A Dante 64x96 card: a preamplifier socket announced, then its SPID version.
            frame(ExoMessage(static_cast<ExoMessageType>(65), 0,
                             std::string("DNTE") + std::string{0, 8, 0, 1, 2, 33, 5, char(0xD0), 0, char(0x80), 2, 0})),
            frame(ExoMessage(static_cast<ExoMessageType>(65), 0,
                             std::string("DNTE") + std::string{0, 8, 0, 1, 2, 37, 0, 0, 4, 2, 0, 0})),
            // A V2424 rack's discovery reply read from the card's bridge.
            frame(ExoMessage(ExoMessageType::SpiRead, 0,
                             std::string{2, 17, 1, 8, 17, char(0xFF), 0, 12, 1, 2, 3, 4, 5, 6, 16, '1', '4', 0, 0, 0,
                                         0, 0})),
            // An Optocore card's version and channel counts, and a RAZID card's network report.
            frame(ExoMessage(static_cast<ExoMessageType>(47), 0, std::string("V1.2\0\0", 6))),
            frame(ExoMessage(static_cast<ExoMessageType>(58), 0, {24, 32})),
            frame(ExoMessage(static_cast<ExoMessageType>(96), 1,
                             {2, 0, 10, 0, 0, 5, 255, 0, 0, 0, 10, 0, 0, 1, 1}))};
}

void writeCardSeeds(const QDir& root)
{
    const std::vector<QByteArray> frames = cardFrames();
    const QDir folder = subfolder(root, "exo_frame");
    saveStreams(folder, frames);
    save(folder, "noise-between", QByteArray(1, '\x2A') + QByteArray::fromHex("0205aa") + frames[0]
                                      + QByteArray::fromHex("ff0001") + frames[6] + frames[9].left(7));
    save(folder, "boot-loader-answer", QByteArray(1, '\0') + QByteArray(1, '\xAA') + frames[1] + frames[8]);
}

} // namespace

// Three presets of the three channel kinds exported by the preset manager, the same list
// as JSON text, an export with damaged elements and a truncated one.
void writePresetSeeds(const QDir& root)
{
    const QDir folder = subfolder(root, "preset_file");
    auto repository = std::make_shared<FakePresetRepository>();
    Kestrune::Core::PresetManager manager(nullptr, repository,
                                          std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr), nullptr, nullptr);
    const char* const settings[] = {
        R"({"inputChannel":{"name":"Kick","gain":-5.5,"mute":true,"equaliser":{"enabled":true,"bands":[{"gain":4}]}}})",
        R"({"busChannel":{"name":"Drums","busMode":1,"busSends":[{"gain":-6,"enabled":true}]}})",
        R"({"controlGroupChannel":{"name":"Band","members":[{"channelType":0,"channelNumber":3}]}})",
    };
    for (int i = 0; i < 3; ++i)
        manager.create(Kestrune::Core::PresetType::Channel, quint16(i), Kestrune::Core::PresetCreationScope::ChannelScope,
                       QStringLiteral("preset %1").arg(i), QStringLiteral("group"), QStringLiteral("notes"),
                       QJsonDocument::fromJson(settings[i]).object());
    manager.onLoadSession();
    std::vector<Kestrune::Core::IPreset*> presets;
    // The manager hands out its presets to its listener only; ids are what an export needs.
    struct Collector : Kestrune::Core::IPresetListChangeListener
    {
        void listCleared() override {}
        void presetAdded(Kestrune::Core::IPreset* preset) override { presets->push_back(preset); }
        void presetRemoved(Kestrune::Core::IPreset*) override {}
        std::vector<Kestrune::Core::IPreset*>* presets;
    } collector;
    collector.presets = &presets;
    Kestrune::Core::PresetManager exporter(&collector, repository,
                                           std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr), nullptr, nullptr);
    exporter.onLoadSession();

    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("export.presets"));
    if (!exporter.savePresets(nullptr, QUrl::fromLocalFile(path).toString(), presets)) {
        std::fprintf(stderr, "seed writer: the preset export failed\n");
        std::exit(1);
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray exported = file.readAll();
    save(folder, "three.presets", exported);
    QJsonArray array = Kestrune::Core::BinaryJson::read(exported).array();
    save(folder, "text.presets", QJsonDocument(array).toJson());
    QJsonObject wrongName = array.at(0).toObject();
    wrongName[QStringLiteral("name")] = 5;
    QJsonObject wideSubType = array.at(1).toObject();
    wideSubType[QStringLiteral("subType")] = 70000;
    array.append(wrongName);
    array.append(wideSubType);
    array.append(42);
    save(folder, "mixed.presets", Kestrune::Core::BinaryJson::write(QJsonDocument(array)));
    save(folder, "truncated.presets", exported.left(exported.size() / 2));
    // A header whose root size wraps to a few bytes when the header size is added to it.
    save(folder, "wrapping-root-size.presets",
         QByteArray("qbjs", 4) + QByteArray::fromHex("01000000f8ffffff") + QByteArray(8, '\0'));
    save(folder, "numbers.presets", Kestrune::Core::BinaryJson::write(QJsonDocument(QJsonArray{1, 2, 3})));

    // Hand-made shapes: arrays nested one level deeper than a preset file may, and 2,000
    // levels deep (the 100,000 levels that overflowed the reader's stack are made by the
    // tests); arrays referred to twice on each of 40 levels; a root referring thousands of
    // times to one array of numbers, or to one string, and arrays shared on ten levels over
    // a shared string (each expanding to tens of millions of entries or billions of
    // characters when copied per reference); a preset whose settings nest deeper than JSON
    // text reads back; an export whose elements claim far more entries than the file holds.
    using ChosenFileFixtures::nestedArrays;
    save(folder, "nested-65.presets", nestedArrays(Kestrune::Core::BinaryJson::MaxNesting + 1));
    save(folder, "nested-2000.presets", nestedArrays(2000));
    save(folder, "shared-40.presets", nestedArrays(40, 2));
    using ChosenFileFixtures::Shared;
    save(folder, "shared-arrays-64k.presets", ChosenFileFixtures::sharedValues(64 << 10, Shared::Array));
    save(folder, "shared-strings-64k.presets", ChosenFileFixtures::sharedValues(64 << 10, Shared::String));
    save(folder, "deeply-shared.presets", ChosenFileFixtures::deeplyShared(10, 500, 20000));
    // Chains of 31 levels whose sixth level is named an object by its header and an array by
    // the values referring to it, or the other way round: billions of values to Qt's reader.
    using ChosenFileFixtures::Disagreement;
    save(folder, "object-header-chain.presets",
         ChosenFileFixtures::disagreeingChain(31, 5, Disagreement::ObjectHeader));
    save(folder, "object-values-chain.presets",
         ChosenFileFixtures::disagreeingChain(31, 5, Disagreement::ObjectValues));
    QJsonObject deepSettings{{"gain", 1}};
    for (int level = 1; level < 1100; ++level)
        deepSettings = QJsonObject{{"inner", deepSettings}};
    QJsonObject deepPreset = array.at(0).toObject();
    deepPreset[QStringLiteral("data")] = deepSettings;
    save(folder, "deep-settings.presets", Kestrune::Core::BinaryJson::write(QJsonDocument(QJsonArray{deepPreset})));
    // The root array's length field (bits 1 to 31 of the root's second word) at its largest.
    QByteArray longClaim = exported;
    longClaim[12] = char(0xFE);
    longClaim[13] = char(0xFF);
    longClaim[14] = char(0xFF);
    longClaim[15] = char(0xFF);
    save(folder, "claimed-length.presets", longClaim);
}

// Binary JSON as Qt writes it, every kind of value in it; the hand-made shapes of the preset
// seeds; and documents that name a container another kind than its header: chains of arrays
// whose sixth level's header says object and the values array, or the other way round (a
// walk by the header finds 126 entries, Qt's reader billions of values), and documents Qt
// wrote with one referring value retyped.
void writeBinaryJsonSeeds(const QDir& root)
{
    const QDir folder = subfolder(root, "binary_json");
    using Kestrune::Core::BinaryJson;
    const QJsonObject everything{{"array", QJsonArray{1, 2.5, 1e300, -70000000, true, false, QJsonValue::Null, "latin",
                                                      QString::fromUtf8("€uro"), QJsonObject{{"k", "v"}}}},
                                 {QString::fromUtf8("ünïcode"), QJsonArray{}},
                                 {"empty", QJsonObject{}},
                                 {"nested", QJsonArray{QJsonArray{QJsonArray{"deep"}}}}};
    const QByteArray object = BinaryJson::write(QJsonDocument(everything));
    const QByteArray array = BinaryJson::write(QJsonDocument(QJsonArray{everything, QJsonArray{1, 2}, "s"}));
    save(folder, "object.bjs", object);
    save(folder, "array.bjs", array);
    // The value of the root's entry `index` given the type `type`.
    const auto retyped = [](QByteArray bytes, quint32 index, quint32 type) {
        const auto word = [&bytes](quint32 at) {
            return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
        };
        quint32 value = 8 + word(16) + 4 * index;
        if (word(12) & 1u)
            value = 8 + word(value);
        qToLittleEndian<quint32>((word(value) & ~7u) | type, bytes.data() + value);
        return bytes;
    };
    save(folder, "array-as-object.bjs", retyped(array, 1, 5));
    save(folder, "object-as-array.bjs", retyped(array, 0, 4));
    save(folder, "entry-array-as-object.bjs", retyped(object, 0, 5));
    using namespace ChosenFileFixtures;
    save(folder, "object-header-chain.bjs", disagreeingChain(31, 5, Disagreement::ObjectHeader));
    save(folder, "object-values-chain.bjs", disagreeingChain(31, 5, Disagreement::ObjectValues));
    save(folder, "object-header-chain-12.bjs", disagreeingChain(12, 5, Disagreement::ObjectHeader));
    save(folder, "object-values-chain-12.bjs", disagreeingChain(12, 5, Disagreement::ObjectValues));
    save(folder, "nested-65.bjs", nestedArrays(BinaryJson::MaxNesting + 1));
    save(folder, "shared-40.bjs", nestedArrays(40, 2));
    save(folder, "shared-array-256.bjs", sharedValues(256, Shared::Array));
    save(folder, "shared-string-256.bjs", sharedValues(256, Shared::String));
    save(folder, "deeply-shared.bjs", deeplyShared(10, 500, 20000));
}

// What the sections of the work surface send: status with firmware version and
// temperature, switches, rotaries, pots, fader touches, the end of a calibration, an error
// and an echo.
void writeSurfaceSeeds(const QDir& root)
{
    using FrameBytes::bytes;
    using FrameBytes::frame;
    const std::vector<QByteArray> frames = {
        frame(0, 0, bytes({0x0A, 0x22, 56})), frame(20, 33, bytes({1})), frame(20, 33, bytes({0})),
        frame(18, 12, bytes({2})),            frame(19, 12, bytes({1})), frame(17, 0, bytes({0, 40})),
        frame(16, 3, bytes({1})),             frame(16, 3, bytes({0})),  frame(3, 0),
        frame(2, 0, bytes({1})),              frame(5, 0, bytes({1, 2, 3, 4})),
    };
    const QDir folder = subfolder(root, "surface_stream");
    saveStreams(folder, frames);
    save(folder, "noise-between", QByteArray(1, '\x13') + QByteArray::fromHex("ff0203") + frames[1]
                                      + QByteArray::fromHex("00") + frames[5] + frames[0].left(3));
    save(folder, "boot-loader", QByteArray(1, '\0') + frame(4, 0) + QByteArray(1, char(0xAA)));
}

// Firmware images: a microcontroller image with its version, an FPGA bitstream with its
// date, rack images with a payload and with their header alone, images of several blocks,
// and an empty one.
void writeFirmwareSeeds(const QDir& root)
{
    const QDir folder = subfolder(root, "firmware_image");
    QByteArray blocks;
    for (int i = 0; i < 300; ++i)
        blocks.append(char(i * 7 + 1));
    QByteArray rackHeader(128, '\0');
    rackHeader[8] = 1;
    rackHeader[9] = 2;
    save(folder, "microcontroller.bin", QByteArray("\x01\x02header version \x2a\0tail", 23) + blocks);
    save(folder, "fpga.bit", QByteArray("abc2019/02/28\0\xff\xfe payload", 24) + blocks);
    save(folder, "rack.bin", rackHeader + blocks.left(40));
    save(folder, "rack-header-only.bin", rackHeader);
    save(folder, "marker-at-the-end.bin", blocks + QByteArray("version"));
    save(folder, "empty.bin", QByteArray());
    // A rack header whose every byte, the version's included, is at its largest.
    save(folder, "rack-largest-header.bin", QByteArray(128, '\xFF') + blocks.left(8));
}

// Changes a stop kept: inserts of the text the target's program makes, with a value of each
// kind; one of a text it does not make; two of one id (the second fails, so neither is
// stored); and damaged ones: cut short, an unknown key, a value of the wrong kind, a key
// repeated in one object (the first time with an array, as Qt's reader must never see it).
void writeKeptChangesSeeds(const QDir& root)
{
    using Kestrune::Database::KeptChangesFile;
    const QDir folder = subfolder(root, "kept_changes_file");
    const std::string insert = "INSERT INTO Item(id, value) VALUES (:id, :value)";
    KeptChangesFile::Content content;
    content.file.device = 2049;
    content.file.inode = 1234567;
    content.file.size = 40960;
    content.file.modifiedNs = 1765929600123456789LL;
    content.file.changeCounter = 42;
    content.time = QDateTime::fromString(QStringLiteral("2026-12-17T00:30:00.250Z"), Qt::ISODateWithMs);
    content.reason = QStringLiteral("another program holds a lock on it");
    content.token = QStringLiteral("3f2a9c4e8b1d07f6a5e2c9b8d4f10a37");
    const QVariant values[] = {QVariant(true),
                               QVariant(-7),
                               QVariant(qulonglong(18446744073709551615ULL)),
                               QVariant(0.25f),
                               QVariant(QStringLiteral("Gain \u00e9")),
                               QVariant::fromValue(std::string("utf-8 bytes")),
                               QVariant(QByteArray("\x00\x01\xff", 3))};
    unsigned long long id = 1;
    for (const QVariant& value : values) {
        content.statements.push_back({insert, id % 2, {{":id", QVariant(qulonglong(id))}, {":value", value}}});
        ++id;
    }
    save(folder, "every-kind.json", KeptChangesFile::encode(content));

    KeptChangesFile::Content foreign = content;
    foreign.statements.push_back({"DELETE FROM Item", 0, {}});
    save(folder, "a-text-not-made.json", KeptChangesFile::encode(foreign));

    KeptChangesFile::Content twice = content;
    twice.statements.resize(1);
    twice.statements.push_back(twice.statements.front());
    twice.file.logSize = 4152;
    twice.file.logHeader = QByteArray::fromHex("377f0682002de218000010000000000a");
    save(folder, "one-id-twice.json", KeptChangesFile::encode(twice));

    const QByteArray whole = KeptChangesFile::encode(content);
    save(folder, "cut-short.json", whole.left(whole.size() / 2));
    QByteArray unknownKey = whole;
    unknownKey.replace("\"reason\":", "\"extra\":1,\"reason\":");
    save(folder, "unknown-key.json", unknownKey);
    QByteArray wrongKind = whole;
    wrongKind.replace("\"b\",true", "\"b\",\"true\"");
    save(folder, "wrong-kind.json", wrongKind);
    save(folder, "repeated-key.json", QByteArray(R"({"a":[1,2],"a":3})"));
    QByteArray repeatedInRecord = whole;
    repeatedInRecord.replace("\"queries\":", "\"queries\":[{\"a\":[]}],\"queries\":");
    save(folder, "repeated-key-in-record.json", repeatedInRecord);
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    FuzzEnvironment::prepare();
    const QDir root(QFile::decodeName(argv[1]));
    root.mkpath(QStringLiteral("."));
    writeEngineSeeds(root);
    writeOscSeeds(root);
    writeSessionSeeds(root);
    writeCardSeeds(root);
    writePresetSeeds(root);
    writeBinaryJsonSeeds(root);
    writeSurfaceSeeds(root);
    writeFirmwareSeeds(root);
    writeKeptChangesSeeds(root);
    return 0;
}
