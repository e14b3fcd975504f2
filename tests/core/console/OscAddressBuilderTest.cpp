/*
 * Verifies the OSC paths and engine ids produced by a tree of address builders. A factory or a
 * test creates a root for one channel, the root hands out builders for its parts, and build() on
 * any tested node yields its address. One table of nodes is run against both a normal and a solo
 * channel, so the two trees are compared entry by entry. Builders belong to a QObject called the
 * pass and die with it, while built addresses are values that survive. Numbering comes from
 * counters in the factory and in the equaliser builder, so the order of calls matters there.
 */
#include "core/console/ChannelOscAddressBuilder.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/GraphicsEqualiserModelOscAddressBuilder.h"
#include "core/console/IChannelBusSendsAddressBuilder.h"
#include "core/console/IDynamicsOscAddressBuilder.h"
#include "core/console/IDynamicsProcessorOscAddressBuilder.h"
#include "core/console/IEqualiserOscAddressBuilder.h"
#include "core/console/IGraphicsEqualiserOscAddressBuilder.h"
#include "core/console/IInputOscAddressBuilder.h"
#include "core/console/IInsertOscAddressBuilder.h"
#include "core/console/IOutputOscAddressBuilder.h"
#include "core/console/IPassbandOscAddressBuilder.h"
#include "core/console/OscAddressBuilderFactory.h"
#include "core/console/SoloChannelOscAddressBuilder.h"

#include "tests/support/FakeBus.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

using namespace KestruneCore;

namespace {

// Turns a null builder into the text "<null>", which lets the node table describe an absent node
// in the same column as a real address.
QString text(IOscAddressBuilder* builder)
{
    return builder ? builder->build().address() : QStringLiteral("<null>");
}

// One row of the table: how to reach a node from a channel root and which address it must have in
// either tree. The lambda takes the interface, so the same row works for both root classes.
struct NodeCase
{
    // Used only as a label in failure messages, to tell which row of the loop broke.
    const char* node;
    std::function<IOscAddressBuilder*(IChannelOscAddressBuilder&)> make;
    const char* channelAddress;
    // Holds "<null>" where a solo channel returns no builder for the node.
    const char* soloAddress;
};

// Every node below a channel root, as built for engine channel 7 and for solo channel 100.
const std::vector<NodeCase>& nodeCases()
{
    // Built on the first call and shared afterwards, so returning a reference is valid for both
    // tests that loop over it.
    static const std::vector<NodeCase> cases = {
        {"root", [](IChannelOscAddressBuilder& c) { return &c; }, "/channel/7", "/solo/100"},
        {"input", [](IChannelOscAddressBuilder& c) { return c.inputAddressBuilder(); }, "/channel/7/input",
         "/solo/100/input"},
        {"inputReceiver",
         [](IChannelOscAddressBuilder& c) { return c.inputAddressBuilder()->leftAudioReceiverAddressBuilder(); },
         "/channel/7/input/0", "/solo/100/input/0"},
        {"tube", [](IChannelOscAddressBuilder& c) { return c.valvoraOscAddressBuilder(); }, "/channel/7/tube",
         "<null>"},
        {"output", [](IChannelOscAddressBuilder& c) { return c.outputAddressBuilder(); }, "/channel/7/output",
         "/solo/100/output"},
        {"insertA", [](IChannelOscAddressBuilder& c) { return c.preProcessingInsertOscBuilder(); },
         "/channel/7/insert/0", "/solo/100/insert/0"},
        {"insertB", [](IChannelOscAddressBuilder& c) { return c.postProcessingInsertOscBuilder(); },
         "/channel/7/insert/1", "/solo/100/insert/1"},
        {"recordInsert", [](IChannelOscAddressBuilder& c) { return c.recordingInsertOscBuilder(); },
         "/channel/7/insert/2", "<null>"},
        {"insertReceiver",
         [](IChannelOscAddressBuilder& c) {
             // The receiver adds no path segment of its own: it has the same address as the insert
             // it belongs to.
             return c.postProcessingInsertOscBuilder()->createAudioReceiverAddressBuilder();
         },
         "/channel/7/insert/1", "/solo/100/insert/1"},
        {"pan", [](IChannelOscAddressBuilder& c) { return c.panAddressBuilder(); }, "/channel/7/pan",
         "/solo/100/pan"},
        {"busSends", [](IChannelOscAddressBuilder& c) { return c.channelBusSendsAddressBuilder(); },
         "/channel/7/bussend", "<null>"},
        {"eq", [](IChannelOscAddressBuilder& c) { return c.equaliserAddressBuilder(); }, "/channel/7/eq",
         "/solo/100/eq"},
        {"passband", [](IChannelOscAddressBuilder& c) { return c.equaliserAddressBuilder()->createPassbandAddressBuilder(); },
         "", ""},
        {"highPass",
         [](IChannelOscAddressBuilder& c) {
             // The channel filters sit under /filters/band and not under /eq, although they are
             // reached through the equaliser builder. High pass is band 1 and low pass band 0.
             return c.equaliserAddressBuilder()->createPassbandAddressBuilder()->highPassFilterOscAddressBuilder();
         },
         "/channel/7/filters/band/1", "/solo/100/filters/band/1"},
        {"lowPass",
         [](IChannelOscAddressBuilder& c) {
             return c.equaliserAddressBuilder()->createPassbandAddressBuilder()->lowPassFilterOscAddressBuilder();
         },
         "/channel/7/filters/band/0", "/solo/100/filters/band/0"},
        {"dynamics", [](IChannelOscAddressBuilder& c) { return c.dynamicsAddressBuilder(); },
         "/channel/7/dynamics", "/solo/100/dynamics"},
        {"multiband1", [](IChannelOscAddressBuilder& c) { return c.dynamicsAddressBuilder()->firstMultiBandAddressBuilder(); },
         "/channel/7/dynamics/band/0", "/solo/100/dynamics/band/0"},
        {"multiband2", [](IChannelOscAddressBuilder& c) { return c.dynamicsAddressBuilder()->secondMultiBandAddressBuilder(); },
         "/channel/7/dynamics/band/2", "/solo/100/dynamics/band/2"},
        {"multiband3", [](IChannelOscAddressBuilder& c) { return c.dynamicsAddressBuilder()->thirdMultiBandAddressBuilder(); },
         "/channel/7/dynamics/band/1", "/solo/100/dynamics/band/1"},
        {"keyed", [](IChannelOscAddressBuilder& c) { return c.dynamicsAddressBuilder()->keyedAddressBuilder(); },
         "/channel/7/dynamics/band/3", "/solo/100/dynamics/band/3"},
        {"multibandPassband",
         [](IChannelOscAddressBuilder& c) { return c.dynamicsAddressBuilder()->multiBandPassbandAddressBuilder(); }, "",
         ""},
        {"multibandHighPass",
         [](IChannelOscAddressBuilder& c) {
             // The multiband filters use the opposite order to the channel filters: high pass is
             // band 0 and low pass band 1. They share these paths with the first and third
             // multiband processors.
             return c.dynamicsAddressBuilder()->multiBandPassbandAddressBuilder()->highPassFilterOscAddressBuilder();
         },
         "/channel/7/dynamics/band/0", "/solo/100/dynamics/band/0"},
        {"multibandLowPass",
         [](IChannelOscAddressBuilder& c) {
             return c.dynamicsAddressBuilder()->multiBandPassbandAddressBuilder()->lowPassFilterOscAddressBuilder();
         },
         "/channel/7/dynamics/band/1", "/solo/100/dynamics/band/1"},
        {"keyedHighPass",
         [](IChannelOscAddressBuilder& c) {
             // For the keyed processor the high pass is band 3, the same path as the processor
             // itself, and the low pass is band 2, the path of the second multiband.
             return c.dynamicsAddressBuilder()->keyedPassbandAddressBuilder()->highPassFilterOscAddressBuilder();
         },
         "/channel/7/dynamics/band/3", "/solo/100/dynamics/band/3"},
        {"keyedLowPass",
         [](IChannelOscAddressBuilder& c) {
             return c.dynamicsAddressBuilder()->keyedPassbandAddressBuilder()->lowPassFilterOscAddressBuilder();
         },
         "/channel/7/dynamics/band/2", "/solo/100/dynamics/band/2"},
    };
    return cases;
}

TEST(ChannelOscAddressBuilder, EveryNodeHasItsAddressAndTheChannelsEngineId)
{
    // Declared before the channel so that it is destroyed after it. In the opposite order the pass
    // would try to delete a child that lives on the stack.
    QObject pass;
    ChannelOscAddressBuilder channel(Common::OscAddress(QStringLiteral("/channel")), 7, &pass);
    for (const auto& c : nodeCases()) {
        IOscAddressBuilder* node = c.make(channel);
        // Ends the test at the first missing node, because the engine id below is read through
        // this pointer without a check.
        ASSERT_NE(node, nullptr) << c.node;
        EXPECT_EQ(text(node), QString::fromLatin1(c.channelAddress)) << c.node;
        // The id is handed down from the root unchanged, so a node several levels deep, such as a
        // keyed filter, still reports 7.
        EXPECT_EQ(node->engineChannelId(), 7) << c.node;
    }
}

// Three rows expect no builder here: tube, recordInsert and busSends. None of the other rows goes
// through one of these three, so no lambda calls a method on a null builder.
TEST(SoloChannelOscAddressBuilder, SoloTreeMirrorsTheChannelTreeWithoutTubeRecordingInsertAndSends)
{
    QObject pass;
    SoloChannelOscAddressBuilder solo(100, &pass);
    for (const auto& c : nodeCases()) {
        IOscAddressBuilder* node = c.make(solo);
        EXPECT_EQ(text(node), QString::fromLatin1(c.soloAddress)) << c.node;
        // The id is read only for nodes that exist; for an absent node the text comparison above
        // is the whole check.
        if (node) {
            EXPECT_EQ(node->engineChannelId(), 100) << c.node;
        }
    }
    // The solo-specific accessors must lead to the same paths as the general input and output
    // accessors from the table.
    EXPECT_EQ(text(solo.soloInputAddressBuilder()), QStringLiteral("/solo/100/input"));
    EXPECT_EQ(text(solo.soloOutputAddressBuilder()), QStringLiteral("/solo/100/output"));
    EXPECT_EQ(solo.soloInputAddressBuilder()->engineChannelId(), 100);
}

TEST(ChannelOscAddressBuilder, EqualiserBandsAreNumberedPerEqualiserBuilder)
{
    QObject pass;
    ChannelOscAddressBuilder channel(Common::OscAddress(QStringLiteral("/channel")), 12, &pass);
    // The band counter belongs to this builder, so the pointer is kept and reused for all bands of
    // one equaliser.
    IEqualiserOscAddressBuilder* eq = channel.equaliserAddressBuilder();
    QStringList bands;
    for (int i = 0; i < 4; ++i)
        bands << text(eq->createNextEqualiserBandAddressBuilder());
    EXPECT_EQ(bands, (QStringList{"/channel/12/eq/band/0", "/channel/12/eq/band/1", "/channel/12/eq/band/2",
                                  "/channel/12/eq/band/3"}));
    // A passband in between does not take a band number.
    eq->createPassbandAddressBuilder();
    EXPECT_EQ(text(eq->createNextEqualiserBandAddressBuilder()), QStringLiteral("/channel/12/eq/band/4"));

    // Asking the channel again gives a builder that starts at band 0. Code that fetched a builder
    // per band would therefore give every band the same address.
    IEqualiserOscAddressBuilder* second = channel.equaliserAddressBuilder();
    EXPECT_EQ(text(second->createNextEqualiserBandAddressBuilder()), QStringLiteral("/channel/12/eq/band/0"));
}

TEST(ChannelOscAddressBuilder, DynamicsProcessorsCarryTheEngineBandNumbers)
{
    QObject pass;
    ChannelOscAddressBuilder channel(Common::OscAddress(QStringLiteral("/channel")), 3, &pass);
    IDynamicsOscAddressBuilder* dynamics = channel.dynamicsAddressBuilder();
    EXPECT_EQ(dynamics->firstMultiBandAddressBuilder()->processorNumber(), 0);
    // The second processor is engine band 2 and the third is band 1. The swap is intended to match
    // the engine, and it agrees with the last path segment in the node table.
    EXPECT_EQ(dynamics->secondMultiBandAddressBuilder()->processorNumber(), 2);
    EXPECT_EQ(dynamics->thirdMultiBandAddressBuilder()->processorNumber(), 1);
    EXPECT_EQ(dynamics->keyedAddressBuilder()->processorNumber(), 3);
}

// The ids 0, 1 and 2 equal the last segment of the insert paths, so a caller can use the number
// without parsing the address.
TEST(ChannelOscAddressBuilder, InsertBuildersKnowTheirEngineInsertId)
{
    QObject pass;
    ChannelOscAddressBuilder channel(Common::OscAddress(QStringLiteral("/channel")), 3, &pass);
    EXPECT_EQ(channel.preProcessingInsertOscBuilder()->engineInsertId(), 0);
    EXPECT_EQ(channel.postProcessingInsertOscBuilder()->engineInsertId(), 1);
    EXPECT_EQ(channel.recordingInsertOscBuilder()->engineInsertId(), 2);
}

TEST(ChannelOscAddressBuilder, SendNodeIsNamedByTheBusId)
{
    QObject pass;
    ChannelOscAddressBuilder channel(Common::OscAddress(QStringLiteral("/channel")), 0, &pass);
    IChannelBusSendsAddressBuilder* sends = channel.channelBusSendsAddressBuilder();
    // The two buses are asked for in the order 24, then 0, which shows that the last segment comes
    // from the bus and not from a running count.
    FakeBus master(24);
    FakeBus aux(0);
    IOscAddressBuilder* toMaster = sends->createChannelSendAddressBuilderFor(&master);
    EXPECT_EQ(text(toMaster), QStringLiteral("/channel/0/bussend/24"));
    // A send still reports the id of the channel it starts from, here 0, and not that of the
    // target bus 24.
    EXPECT_EQ(toMaster->engineChannelId(), 0);
    EXPECT_EQ(text(sends->createChannelSendAddressBuilderFor(&aux)), QStringLiteral("/channel/0/bussend/0"));
}

TEST(GraphicsEqualiserOscAddressBuilder, EqualiserNodesBelowTheModel)
{
    QObject pass;
    GraphicsEqualiserModelOscAddressBuilder model(&pass);
    EXPECT_EQ(model.build().address(), QStringLiteral("/graphiceq"));
    // The number is passed in by the caller, so equalisers can be requested in any order; 15 is
    // asked for before 0 here.
    IGraphicsEqualiserOscAddressBuilder* eq = model.builderForEqualiser(15);
    EXPECT_EQ(eq->equaliserNumber(), 15);
    EXPECT_EQ(eq->build().address(), QStringLiteral("/graphiceq/15"));
    // Input and output have no builders of their own at this level: the equaliser builder appends
    // /source or /signal to its own path.
    EXPECT_EQ(eq->buildAudioInput().address(), QStringLiteral("/graphiceq/15/source"));
    EXPECT_EQ(eq->buildAudioOutput().address(), QStringLiteral("/graphiceq/15/signal"));
    EXPECT_EQ(model.builderForEqualiser(0)->build().address(), QStringLiteral("/graphiceq/0"));
}

TEST(ChannelOscAddressBuilder, BuildersCastThroughTheirInterfaceNames)
{
    QObject pass;
    // Allocated with new and never deleted here, because the pass is its parent and deletes it at
    // the end of the test.
    auto* channel = new ChannelOscAddressBuilder(Common::OscAddress(QStringLiteral("/channel")), 1, &pass);
    QObject* asObject = channel;
    EXPECT_EQ(qobject_cast<IChannelOscAddressBuilder*>(asObject), channel);
    // The runtime lookup goes by text, so a mistyped or undeclared interface name compiles and
    // shows up only as a null result in checks like these.
    EXPECT_NE(asObject->qt_metacast("IChannelOscAddressBuilder"), nullptr);
    EXPECT_NE(asObject->qt_metacast("IOscAddressBuilder"), nullptr);

    // The accessor returns an interface pointer; dynamic_cast finds the QObject side of the same
    // object, which is needed to call qt_metacast.
    auto* eq = dynamic_cast<QObject*>(channel->equaliserAddressBuilder());
    ASSERT_NE(eq, nullptr);
    EXPECT_NE(eq->qt_metacast("IEqualiserOscAddressBuilder"), nullptr);
    auto* passband = dynamic_cast<QObject*>(channel->equaliserAddressBuilder()->createPassbandAddressBuilder());
    EXPECT_NE(passband->qt_metacast("IPassbandOscAddressBuilder"), nullptr);

    auto* solo = new SoloChannelOscAddressBuilder(100, &pass);
    EXPECT_NE(static_cast<QObject*>(solo)->qt_metacast("ISoloChannelOscAddressBuilder"), nullptr);
    // Both root classes must cast to the common channel interface, since code that walks the tree
    // works with that interface alone.
    EXPECT_EQ(qobject_cast<IChannelOscAddressBuilder*>(static_cast<QObject*>(solo)), solo);
}

TEST(ChannelOscAddressBuilder, DestroyingThePassDestroysEveryBuilderButNotTheAddresses)
{
    auto* pass = new QObject;
    auto* channel = new ChannelOscAddressBuilder(Common::OscAddress(QStringLiteral("/channel")), 9, pass);
    // A QPointer becomes null when its object is destroyed, so it can still be examined after the
    // pass is gone, where a raw pointer would dangle.
    QPointer<QObject> root(channel);
    QPointer<QObject> band(dynamic_cast<QObject*>(channel->equaliserAddressBuilder()->createNextEqualiserBandAddressBuilder()));
    // Taken from four calls below the root, to show that deletion also reaches deep nodes and not
    // just direct accessors.
    QPointer<QObject> filter(dynamic_cast<QObject*>(
        channel->dynamicsAddressBuilder()->keyedPassbandAddressBuilder()->lowPassFilterOscAddressBuilder()));
    // An address held by value; it has to stay readable after the builder that made it is deleted.
    const Common::OscAddress kept = channel->inputAddressBuilder()->build();

    delete pass;
    EXPECT_TRUE(root.isNull());
    EXPECT_TRUE(band.isNull());
    EXPECT_TRUE(filter.isNull());
    EXPECT_EQ(kept.address(), QStringLiteral("/channel/9/input"));
}

// Gives every test a new factory with its counters at their bases, because gtest constructs a new
// fixture object per test. The pass is declared first, so it is destroyed last and takes the
// created builders with it.
class OscAddressBuilderFactoryTest : public ::testing::Test
{
protected:
    QObject pass;
    OscAddressBuilderFactory factory{std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr)};

    // Root addresses of `count` calls of one factory operation.
    template<typename Make>
    QStringList roots(int count, Make make)
    {
        QStringList out;
        for (int i = 0; i < count; ++i) {
            // The operation is a pointer to a member of the factory interface, so one helper
            // serves different channel kinds, and the call still dispatches to the concrete
            // factory.
            IOscAddressBuilder* root = (factory.*make)(&pass);
            // EXPECT is used because gtest's fatal ASSERT macros cannot be used in a function that
            // returns a value.
            EXPECT_EQ(dynamic_cast<QObject*>(root)->parent(), &pass);
            out << text(root);
        }
        return out;
    }
};

TEST_F(OscAddressBuilderFactoryTest, EachChannelKindIsNumberedFromItsBase)
{
    // Sixty calls cover channels 0 to 59. The other kinds are then created on the same factory,
    // which shows that the input count does not shift their bases.
    const QStringList inputs = roots(60, &IOscAddressBuilderFactory::createNextInputChannelOscAddressBuilder);
    EXPECT_EQ(inputs.first(), QStringLiteral("/channel/0"));
    EXPECT_EQ(inputs.at(1), QStringLiteral("/channel/1"));
    EXPECT_EQ(inputs.last(), QStringLiteral("/channel/59"));

    // There is a single master, so repeated calls return the same path, 88, and no counter
    // advances.
    EXPECT_EQ(roots(2, &IOscAddressBuilderFactory::createMasterChannelOscAddressBuilder),
              (QStringList{"/channel/88", "/channel/88"}));

    // Twenty-four buses fill 64 to 87, which ends directly below the master at 88.
    const QStringList buses = roots(24, &IOscAddressBuilderFactory::createNextBusChannelOscAddressBuilder);
    EXPECT_EQ(buses.first(), QStringLiteral("/channel/64"));
    EXPECT_EQ(buses.last(), QStringLiteral("/channel/87"));

    // Eight matrices start directly above the master and run from 89 to 96.
    const QStringList matrices = roots(8, &IOscAddressBuilderFactory::createNextMatrixChannelOscAddressBuilder);
    EXPECT_EQ(matrices.first(), QStringLiteral("/channel/89"));
    EXPECT_EQ(matrices.last(), QStringLiteral("/channel/96"));

    // Control groups count from 0 on their own, repeating the first input paths.
    EXPECT_EQ(roots(2, &IOscAddressBuilderFactory::createNextControlGroupChannelOscAddressBuilder),
              (QStringList{"/channel/0", "/channel/1"}));

    // Solo channels have a separate /solo root and count from 100, so their ids stay clear of the
    // ranges above.
    ISoloChannelOscAddressBuilder* firstSolo = factory.createNextSoloChannelOscAddressBuilder(&pass);
    ISoloChannelOscAddressBuilder* secondSolo = factory.createNextSoloChannelOscAddressBuilder(&pass);
    EXPECT_EQ(text(firstSolo), QStringLiteral("/solo/100"));
    EXPECT_EQ(firstSolo->engineChannelId(), 100);
    EXPECT_EQ(text(secondSolo), QStringLiteral("/solo/101"));
    EXPECT_EQ(dynamic_cast<QObject*>(secondSolo)->parent(), &pass);
}

TEST_F(OscAddressBuilderFactoryTest, RootsReportTheirEngineChannelIds)
{
    EXPECT_EQ(factory.createNextInputChannelOscAddressBuilder(&pass)->engineChannelId(), 0);
    EXPECT_EQ(factory.createNextBusChannelOscAddressBuilder(&pass)->engineChannelId(), 64);
    EXPECT_EQ(factory.createMasterChannelOscAddressBuilder(&pass)->engineChannelId(), 88);
    EXPECT_EQ(factory.createNextMatrixChannelOscAddressBuilder(&pass)->engineChannelId(), 89);
    // The second input gets 1 although three other kinds were created in between, so the input
    // counter moves only for inputs.
    EXPECT_EQ(factory.createNextInputChannelOscAddressBuilder(&pass)->engineChannelId(), 1);
}

TEST_F(OscAddressBuilderFactoryTest, GraphicEqualiserModelBuilderTouchesNoCounter)
{
    IGraphicsEqualiserModelOscAddressBuilder* model = factory.createGraphicsEqualiserOscAddressBuilder(&pass);
    EXPECT_EQ(model->build().address(), QStringLiteral("/graphiceq"));
    EXPECT_EQ(dynamic_cast<QObject*>(model)->parent(), &pass);
    // The first input is still channel 0 after the equaliser model was created, so that call used
    // up no channel number.
    EXPECT_EQ(text(factory.createNextInputChannelOscAddressBuilder(&pass)), QStringLiteral("/channel/0"));
}

} // namespace
