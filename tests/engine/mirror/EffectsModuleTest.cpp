/*
 * Checks how EffectsModule turns an effect type into names, resource paths and engine writes, and
 * how console parameters are translated for the loaded type. Loading sends the engine type to both
 * legs, then the records of the type's resource, then its defaults, and the tests that index into
 * the record rely on that order. Later messages go through receiveConsoleMessage(), where the type
 * decides the target parameter, the limits and whether anything is sent. Destruction writes type 0
 * to both legs.
 */
#include "engine/mirror/EffectsModule.h"

#include "tests/engine/mirror/EffectTestFixture.h"
#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/LogCapture.h"

#include <QFile>

#include <cstring>

using EMS::ConsoleMessage;
using EMS::EffectsModule;
using EMS::EngineMessage;

namespace {

// Left leg of the effect, channel 70; the right leg is C + 1, channel 71.
constexpr quint16 C = 70;

class EffectsModuleTest : public EffectTestFixture
{
protected:
    // Clears the sender after loading, so a test sees only what it causes afterwards. Tests of the
    // load itself build the module directly, as its writes would be lost here.
    std::unique_ptr<EffectsModule> make(int type)
    {
        auto module = std::make_unique<EffectsModule>(sender, &meters, C, Slot, nullptr);
        module->setEffectType(ConsoleMessage::FxType(type));
        sender->clear();
        return module;
    }
};

TEST_F(EffectsModuleTest, TypeTable)
{
    struct Row
    {
        int type;
        const char* name;
        const char* group;
        int engineType;
    };
    // Console and engine types differ: 9 and 10 share engine type 10, and the listed types from 65
    // to 102 all use 66. A group can exist without a name, as for 77 and 103, and a name without a
    // group, as for 12. An unknown type such as 5 gives empty strings and 0.
    const Row rows[] = {
        { 0, "", "", 0 },
        { 3, "Enhancer", "Special", 3 },
        { 9, "Flanger", "Delay", 10 },
        { 10, "Studio Delay", "Delay", 10 },
        { 11, "TenTap Delay", "", 11 },
        { 12, "Chorus", "", 12 },
        { 18, "Phaser", "", 18 },
        { 65, "Large Hall", "Reverb", 66 },
        { 84, "Vocal Plate", "Reverb", 66 },
        { 94, "Kick Ambience", "Reverb", 66 },
        { 77, "", "Reverb", 66 },
        { 100, "Stereo Delay", "Delay", 66 },
        { 102, "Stereo Thicken", "Delay", 66 },
        { 103, "", "Delay", 0 },
        { 5, "", "", 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const auto type = ConsoleMessage::FxType(row.type);
        EXPECT_EQ(EffectsModule::effectName(type), QString::fromLatin1(row.name));
        EXPECT_EQ(EffectsModule::effectGroupName(type), QString::fromLatin1(row.group));
        EXPECT_EQ(EffectsModule::engineEffectType(type), row.engineType);
    }
    // The path joins group and name with a space, so renaming either one would lose the resource.
    EXPECT_EQ(EffectsModule::resourcePath(ConsoleMessage::VocalPlate), QStringLiteral(":/Reverb Vocal Plate"));
}

TEST_F(EffectsModuleTest, EveryResourceHasItsRecords)
{
    struct Resource
    {
        int type;
        int records;
        int tail;
    };
    // A file holds 8-byte records and, for the reverbs, 4 bytes more: type 84 has 247 * 8 + 4 =
    // 1980 bytes.
    const Resource resources[] = {
        { 3, 38, 0 },   { 9, 50, 0 },   { 10, 50, 0 },  { 65, 247, 4 }, { 66, 247, 4 }, { 67, 247, 4 },
        { 68, 247, 4 }, { 69, 247, 4 }, { 70, 247, 4 }, { 71, 247, 4 }, { 72, 247, 4 }, { 73, 247, 4 },
        { 74, 247, 4 }, { 80, 249, 4 }, { 81, 247, 4 }, { 82, 247, 4 }, { 83, 247, 4 }, { 84, 247, 4 },
        { 90, 251, 4 }, { 91, 220, 4 }, { 92, 254, 4 }, { 93, 251, 4 }, { 94, 256, 4 }, { 100, 46, 0 },
        { 101, 46, 0 }, { 102, 46, 0 },
    };
    EffectsModule module(sender, &meters, C, Slot, nullptr); // makes the resources available
    for (const Resource& resource : resources) {
        const QString path = EffectsModule::resourcePath(ConsoleMessage::FxType(resource.type));
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        EXPECT_EQ(data.size(), resource.records * 8 + resource.tail);
        // The bound skips the 4-byte tail. The second byte of a record is its module number, and a
        // value other than 18 would mean that the file is out of step.
        for (int i = 0; i + 8 <= data.size(); i += 8)
            EXPECT_EQ(int(data.at(i + 1)), 18);
    }
    // These types have no resource to load; their group name is empty as well.
    for (int type : { 11, 12, 18 })
        EXPECT_FALSE(QFile::exists(EffectsModule::resourcePath(ConsoleMessage::FxType(type))));
}

TEST_F(EffectsModuleTest, NoEffectWritesOnlyTheEngineType)
{
    EffectsModule module(sender, &meters, C, Slot, nullptr);
    // One write per leg and nothing else: no records, no defaults and no dry/wet levels.
    module.setEffectType(ConsoleMessage::NoEffect);
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 0, EngineMessage::FXcontrol, 0));
    EXPECT_TRUE(sender->sent.at(1).hasAddress(C + 1, 0, EngineMessage::FXcontrol, 0));
    EXPECT_EQ(sender->sent.at(0).intValue(), 0);
}

TEST_F(EffectsModuleTest, VocalPlateLoadsItsRecordsThenTheDefaults)
{
    EffectsModule module(sender, &meters, C, Slot, nullptr);
    module.setEffectType(ConsoleMessage::VocalPlate);

    // Guards the indexes below. A record is one message for one leg, so 247 records make 247
    // writes, not twice as many.
    ASSERT_GT(sender->sent.size(), 2 + 247);
    EXPECT_EQ(sender->sent.at(0).intValue(), 66);
    // The first record on the left leg, then the same on the right.
    EXPECT_TRUE(sender->sent.at(2).hasAddress(C, 0, EngineMessage::FXcontrol, 17));
    EXPECT_EQ(sender->sent.at(2).intValue(), 1);
    EXPECT_TRUE(sender->sent.at(3).hasAddress(C + 1, 0, EngineMessage::FXcontrol, 17));
    EXPECT_EQ(sender->sent.at(2).data.size(), 4);

    // Vocal plate defaults follow the 247 records: six writes and the dry/wet law, each
    // on both legs.
    EXPECT_EQ(sender->sent.size(), 2 + 247 + 2 * (6 + 2));
    // Index 249 is the first message after the two type writes and the 247 records, so the
    // defaults have the last word over the records.
    const auto first = sender->sent.at(2 + 247);
    EXPECT_TRUE(first.hasAddress(C, 0, EngineMessage::FXcontrol, 46));
    EXPECT_FLOAT_EQ(first.floatValue(), 1.0f);
    EXPECT_FLOAT_EQ(written(C + 1, 1, 20), 61.36f);
    EXPECT_FLOAT_EQ(written(C, 0, 55), 20000.0f);
    EXPECT_FLOAT_EQ(written(C, 0, 18), 1.841f);
    EXPECT_FLOAT_EQ(written(C, 0, 49), 1.0f);
    EXPECT_FLOAT_EQ(written(C + 1, 0, 50), 0.0f);
}

TEST_F(EffectsModuleTest, StaticRecordsChooseTheirLegAndBand)
{
    EffectsModule module(sender, &meters, C, Slot, nullptr);
    // Layout of a record: parameter, module, band, flags, then a 32-bit value in the machine's own
    // byte order. Module and band are signed.
    const auto record = [](quint8 parameter, qint8 module, qint8 band, quint8 flags, qint32 value) {
        QByteArray bytes(8, '\0');
        bytes[0] = char(parameter);
        bytes[1] = char(module);
        bytes[2] = char(band);
        bytes[3] = char(flags);
        std::memcpy(bytes.data() + 4, &value, 4);
        return bytes;
    };
    // 0x41 and 0x40 differ only in the lowest bit, which moves the record to the right leg;
    // without it the record goes to the left.
    module.sendStaticParameter(record(5, 18, 2, 0x41, 7));
    module.sendStaticParameter(record(5, 18, 2, 0x40, 7));
    module.sendStaticParameter(record(5, 18, 2, 0x08, 7));
    module.sendStaticParameter(record(6, 18, -1, 0x00, 9));
    // Records for module 0 or a negative module are skipped, and so are the two below that are
    // shorter than 8 bytes.
    module.sendStaticParameter(record(6, 0, 0, 0x00, 9));
    module.sendStaticParameter(record(6, -3, 0, 0x00, 9));
    module.sendStaticParameter(QByteArray(4, '\0'));
    // The length is given because the literal contains a zero byte, at which a plain string
    // conversion would stop.
    module.sendStaticParameter(QByteArray("\x06\x12\x00", 3));

    ASSERT_EQ(sender->sent.size(), 4);
    EXPECT_EQ(sender->sent.at(0).channel, C + 1);
    EXPECT_EQ(sender->sent.at(1).channel, C);
    EXPECT_EQ(sender->sent.at(2).channel, C);
    // Band -1 is sign-extended to 16 bits and arrives as 0xFFFF.
    EXPECT_EQ(sender->sent.at(3).band, 0xFFFF);
    EXPECT_EQ(sender->sent.at(3).intValue(), 9);
}

TEST_F(EffectsModuleTest, DryWetAndInputRoutes)
{
    auto module = make(65);
    // Parameter 49 takes the wet share and 50 the rest, 1 - 0.25 = 0.75, on both legs. The mix is
    // held at 1, so 1.7 gives 1 and 0 and the dry level never turns negative.
    module->receiveConsoleMessage(fx(ConsoleMessage::FxDryWetMix, 0.25f), 0);
    EXPECT_FLOAT_EQ(written(C, 0, 49), 0.25f);
    EXPECT_FLOAT_EQ(written(C + 1, 0, 50), 0.75f);
    module->receiveConsoleMessage(fx(ConsoleMessage::FxDryWetMix, 1.7f), 0);
    EXPECT_FLOAT_EQ(written(C + 1, 0, 49), 1.0f);
    EXPECT_FLOAT_EQ(written(C, 0, 50), 0.0f);

    sender->clear();
    const auto route = MirrorTest::header(213, 0, EngineMessage::Input, 0);
    module->receiveConsoleMessage(fx(ConsoleMessage::FxRightSource, 0), route);
    // A type message sends nothing here, leaving the source route as the only write; the type is
    // changed through setEffectType().
    module->receiveConsoleMessage(fx(ConsoleMessage::FxEffectType, 12), 0);
    ASSERT_EQ(sender->sent.size(), 1);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C + 1, 0, EngineMessage::FXsend, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(route));
}

TEST_F(EffectsModuleTest, ReverbTranslation)
{
    auto module = make(69);
    // Console parameter 21 becomes parameter 20 on band 1, with its value unchanged and on both
    // legs.
    module->receiveConsoleMessage(fx(21, 120.0f), 0);
    EXPECT_FLOAT_EQ(written(C, 1, 20), 120.0f);
    EXPECT_FLOAT_EQ(written(C + 1, 1, 20), 120.0f);
    // Levels arrive in dB and leave as a linear factor: -6 dB is 10^(-6/20) = 0.5012. At -145 dB
    // the result must be exactly 0, not merely a tiny number.
    module->receiveConsoleMessage(fx(46, -6.0f), 0);
    EXPECT_NEAR(written(C, 0, 46), 0.5012f, 1e-4);
    module->receiveConsoleMessage(fx(46, -145.0f), 0);
    EXPECT_EQ(written(C, 0, 46), 0.0f);
    module->receiveConsoleMessage(fx(18, 3.5f), 0);
    EXPECT_FLOAT_EQ(written(C + 1, 0, 18), 3.5f);

    sender->clear();
    for (int parameter : { 27, 37, 38, 39 })
        module->receiveConsoleMessage(fx(parameter, 2.0f), 0);
    EXPECT_TRUE(sender->sent.isEmpty()); // size means nothing to a cathedral

    // The type also picks the target: parameter 27 goes to 16 for type 91 and to 12 for type 94.
    // The values are adapted on the way, 2.0 to 1.0 and 0.1 to 0.6.
    auto thick = make(91);
    thick->receiveConsoleMessage(fx(27, 2.0f), 0);
    EXPECT_FLOAT_EQ(written(C, 0, 16), 1.0f);
    auto kick = make(94);
    kick->receiveConsoleMessage(fx(27, 0.1f), 0);
    EXPECT_FLOAT_EQ(written(C + 1, 0, 12), 0.6f);
}

TEST_F(EffectsModuleTest, FpgaDelayTranslation)
{
    auto stereo = make(100);
    // The same console parameter 21 lands on band 0, parameter 5 for type 100, but on band 1,
    // parameter 20 for type 101. Both turn 5 into 20.
    stereo->receiveConsoleMessage(fx(21, 5.0f), 0);
    EXPECT_FLOAT_EQ(written(C, 0, 5), 20.0f);
    stereo->receiveConsoleMessage(fx(128, 4.0f), 0);
    EXPECT_FLOAT_EQ(written(C + 1, 0, 1), 2.7f);

    sender->clear();
    auto diffuse = make(101);
    diffuse->receiveConsoleMessage(fx(21, 5.0f), 0);
    EXPECT_FLOAT_EQ(written(C, 1, 20), 20.0f);
    // Text that is not a number converts to 0, and that 0 is still sent.
    diffuse->receiveConsoleMessage(fx(129, QStringLiteral("loud")), 0);
    EXPECT_FLOAT_EQ(written(C, 0, 10), 0.0f);
    // Type 101 has no use for parameter 46, so the count stays at 0.
    diffuse->receiveConsoleMessage(fx(46, 1.0f), 0);
    EXPECT_EQ(count(C, 0, 46), 0);
}

TEST_F(EffectsModuleTest, ReverbDefaultsByType)
{
    // Built without make(), which would clear away the very defaults checked here.
    auto large = std::make_unique<EffectsModule>(sender, &meters, C, Slot, nullptr);
    large->setEffectType(ConsoleMessage::LargeHall);
    EXPECT_NEAR(written(C, 0, 46), EMS::EmsModule::dbToGain(-1.2f), 1e-6);
    EXPECT_FLOAT_EQ(written(C, 0, 15), 0.0f);
    EXPECT_FLOAT_EQ(written(C, 0, 20), 17785.0f);
    EXPECT_FLOAT_EQ(written(C, 1, 20), 62.4f);
    EXPECT_FLOAT_EQ(written(C, 0, 55), 12165.0f);
    EXPECT_FLOAT_EQ(written(C, 0, 18), 2.9f);

    auto unnamed = make(0);
    // Type 87 is checked for defaults of its own, with unity gain on parameter 46. The same module
    // is reloaded for the types that follow, so the sender is cleared before each.
    unnamed->setEffectType(ConsoleMessage::FxType(87));
    EXPECT_FLOAT_EQ(written(C, 1, 20), 32.0f);
    EXPECT_FLOAT_EQ(written(C, 0, 46), 1.0f);

    sender->clear();
    unnamed->setEffectType(ConsoleMessage::ReverseAmbience);
    EXPECT_FLOAT_EQ(written(C, 0, 18), 0.23f);
    EXPECT_FLOAT_EQ(written(C + 1, 32, 38), 0.25f);
    EXPECT_FLOAT_EQ(written(C, 0, 49), 1.0f);

    sender->clear();
    unnamed->setEffectType(ConsoleMessage::FxType(97));
    // Type 97 brings neither records nor reverb defaults: two type writes, then wet and dry on two
    // legs.
    EXPECT_EQ(sender->sent.size(), 2 + 4); // the type and the dry/wet law
}

TEST_F(EffectsModuleTest, MetersAndTheEmptySlotOnDestruction)
{
    {
        // The scope ends the module's life before the checks that follow it. Both meters share the
        // slot's console key with parameter 240, one for each leg.
        auto module = make(65);
        const auto standing = meters.current();
        ASSERT_EQ(standing.size(), 2);
        EXPECT_EQ(standing.at(0).key.messageType(), ConsoleMessage::EffectMessage);
        EXPECT_EQ(standing.at(0).key.channel(), Slot);
        EXPECT_EQ(standing.at(0).key.parameter(), 240);
        EXPECT_EQ(standing.at(0).header, quint64(MirrorTest::header(C, 0, EngineMessage::FXsend, 200)));
        EXPECT_EQ(standing.at(1).header, quint64(MirrorTest::header(C + 1, 0, EngineMessage::FXsend, 200)));
    }
    EXPECT_TRUE(meters.current().isEmpty());
    // make() cleared the load, so these two writes come from the destructor, which sets the engine
    // type to 0 on both legs.
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_EQ(sender->sent.at(1).intValue(), 0);

    // A module that never had a type still writes to both legs when it goes.
    sender->clear();
    { EffectsModule empty(sender, &meters, C, Slot, nullptr); }
    EXPECT_EQ(sender->sent.size(), 2);
}

} // namespace
