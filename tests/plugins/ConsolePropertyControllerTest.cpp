/*
 * Checks what a ConsolePropertyController reports about the console: channel counts, bus and
 * stereo modes, names, and the data that plugins store. The fixture gives it a session, a fake
 * console info, a recording session manager and an in-memory store. The tests change these and ask
 * again, so the expected answers hold only if the controller reads them afresh. Saves made from a
 * plugin thread are queued and take effect once the test waits in the GUI thread.
 */
#include "plugins/ConsolePropertyController.h"

#include "tests/plugins/EndedObjectStorage.h"
#include "tests/plugins/PluginThread.h"
#include "tests/support/ConnectedConsoleFixture.h"
#include "tests/support/FakeConsoleInfo.h"
#include "tests/support/MemoryPluginDataRepository.h"
#include "tests/support/RecordingSessionManager.h"

#include <gtest/gtest.h>

using Kestrune::InterfaceBusMode;
using Kestrune::InterfaceChannelType;
using Kestrune::InterfaceConsoleType;
using Kestrune::InterfaceStereoMode;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::ConsolePropertyController;
using KestruneCore::BusMode;

namespace {

// The whole M40 console in a session: 60 inputs and 24 buses, of which 0-9 are aux and
// 10-23 group buses.
class ConsolePropertyControllerTest : public ConnectedConsoleFixture
{
protected:
    static constexpr std::size_t AuxCount = 10;

    // Members are initialised before this body runs, so the controller already holds the session's
    // address when the lists are filled in. It must therefore read them at each call and not at
    // construction.
    ConsolePropertyControllerTest()
    {
        buildConsole();
        session.inputs = inputs;
        session.buses = busChannels.busChannels;
        session.master = busChannels.masterChannel;
        session.matrices = matrices;
        session.groups = groups;
        session.solos = solos;
        session.graphicEqs = graphicEqualisers;
        session.matrixInputList = matrixInputs;
        // Set explicitly so that the counts do not rest on default modes: bus 9 is the last aux,
        // bus 10 the first group.
        for (std::size_t bus = 0; bus < session.buses.size(); ++bus)
            session.buses[bus]->setBusMode(bus < AuxCount ? BusMode::Aux : BusMode::Group);
    }

    static void setStereoMode(KestruneCore::IChannel* channel, ChannelMode mode)
    {
        // Refused only when the channel already has the mode.
        channel->stereoModeProperty.accessor().set(mode);
        ASSERT_EQ(channel->stereoModeProperty.value(), mode);
    }

    FakeConsoleInfo info;
    std::shared_ptr<Kestrune::Core::ConsoleSettings> consoleSettings =
        std::make_shared<Kestrune::Core::ConsoleSettings>(&info);
    RecordingSessionManager sessionManager;
    std::shared_ptr<MemoryPluginDataRepository> pluginData = std::make_shared<MemoryPluginDataRepository>();
    ConsolePropertyController controller{consoleSettings, &session, &sessionManager, pluginData};
};

TEST_F(ConsolePropertyControllerTest, ChannelCountsByKind)
{
    ASSERT_EQ(session.buses.size(), 24u);
    // Kind 1 is the 24 buses plus the master, 25, while kinds 6 and 7 split the same 24 into 10
    // and 14 without it. Codes 8 and 100 name no kind and count as zero.
    const std::vector<std::pair<int, quint16>> cases{
        {0, 60}, {1, 25}, {2, quint16(groups.size())}, {3, 1}, {4, quint16(matrices.size())},
        {5, quint16(solos.size())}, {6, 10}, {7, 14}, {8, 0}, {100, 0}};
    for (const auto& [kind, count] : cases) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(controller.channelCount(static_cast<InterfaceChannelType>(kind)), count);
    }
    EXPECT_EQ(controller.graphicEqualiserCount(), 16);
    EXPECT_EQ(controller.matrixInputCount(), matrixInputs.size());
}

TEST_F(ConsolePropertyControllerTest, BusModesListEveryBusThenTheMasterAsGroup)
{
    const std::vector<InterfaceBusMode> modes = controller.busChannelModes();
    ASSERT_EQ(modes.size(), 25u);
    // Index 24 is the master, which this comparison puts with the groups because 24 is not below
    // 10.
    for (std::size_t bus = 0; bus < modes.size(); ++bus)
        EXPECT_EQ(modes[bus], bus < AuxCount ? InterfaceBusMode::Aux : InterfaceBusMode::Group) << bus;

    // A bus turned to group moves from one count to the other; the master is in neither.
    session.buses[0]->setBusMode(BusMode::Group);
    EXPECT_EQ(controller.channelCount(InterfaceChannelType::Aux), 9);
    EXPECT_EQ(controller.channelCount(InterfaceChannelType::Group), 15);
    EXPECT_EQ(controller.busChannelModes()[0], InterfaceBusMode::Group);
}

TEST_F(ConsolePropertyControllerTest, StereoModesFollowTheSessionsListsOfEachKind)
{
    for (KestruneCore::IBusChannel* bus : session.buses)
        setStereoMode(bus, ChannelMode::Mono);
    setStereoMode(session.inputs[1], ChannelMode::Stereo);
    setStereoMode(session.buses[0], ChannelMode::Stereo);
    setStereoMode(session.buses[12], ChannelMode::Stereo);
    setStereoMode(session.master, ChannelMode::LCR);

    const std::vector<InterfaceStereoMode> inputModes = controller.channelStereoModes(InterfaceChannelType::Input);
    ASSERT_EQ(inputModes.size(), 60u);
    EXPECT_EQ(inputModes[0], InterfaceStereoMode::NotStereo);
    EXPECT_EQ(inputModes[1], InterfaceStereoMode::Stereo);

    const std::vector<InterfaceStereoMode> busModes = controller.channelStereoModes(InterfaceChannelType::Bus);
    ASSERT_EQ(busModes.size(), 25u);
    EXPECT_EQ(busModes[0], InterfaceStereoMode::Stereo);
    EXPECT_EQ(busModes[12], InterfaceStereoMode::Stereo);
    // The master in LCR is not plain stereo.
    EXPECT_EQ(busModes[24], InterfaceStereoMode::NotStereo);
    EXPECT_EQ(controller.channelStereoModes(InterfaceChannelType::Master),
              std::vector<InterfaceStereoMode>{InterfaceStereoMode::NotStereo});
    setStereoMode(session.master, ChannelMode::Stereo);
    EXPECT_EQ(controller.channelStereoModes(InterfaceChannelType::Master),
              std::vector<InterfaceStereoMode>{InterfaceStereoMode::Stereo});

    const std::vector<InterfaceStereoMode> auxModes = controller.channelStereoModes(InterfaceChannelType::Aux);
    ASSERT_EQ(auxModes.size(), 10u);
    EXPECT_EQ(auxModes[0], InterfaceStereoMode::Stereo);
    const std::vector<InterfaceStereoMode> groupModes = controller.channelStereoModes(InterfaceChannelType::Group);
    ASSERT_EQ(groupModes.size(), 14u);
    // Each kind's list has its own numbering: bus 12 is the third group bus, so it sits at 12 - 10
    // = 2.
    EXPECT_EQ(groupModes[2], InterfaceStereoMode::Stereo);
    EXPECT_EQ(std::count(groupModes.begin(), groupModes.end(), InterfaceStereoMode::Stereo), 1);

    EXPECT_EQ(controller.channelStereoModes(InterfaceChannelType::ControlGroup).size(), groups.size());
    EXPECT_EQ(controller.channelStereoModes(InterfaceChannelType::Matrix).size(), matrices.size());
    EXPECT_EQ(controller.channelStereoModes(InterfaceChannelType::Solo).size(), solos.size());
    // An unknown kind gives an empty list, in line with its channel count of zero.
    EXPECT_TRUE(controller.channelStereoModes(static_cast<InterfaceChannelType>(8)).empty());
}

TEST_F(ConsolePropertyControllerTest, ConsoleTypeIsTheLargerModelOnlyForCodeOne)
{
    const std::vector<std::pair<int, InterfaceConsoleType>> cases{
        {0, InterfaceConsoleType::M40}, {1, InterfaceConsoleType::M60}, {2, InterfaceConsoleType::M40},
        {-1, InterfaceConsoleType::M40}};
    for (const auto& [code, type] : cases) {
        // One controller serves all the codes, so each new value has to reach it without
        // rebuilding the settings. Codes other than 1, even a negative one, fall back to M40.
        info.type = code;
        EXPECT_EQ(controller.consoleType(), type) << code;
    }
    info.name = QStringLiteral("FOH");
    EXPECT_EQ(controller.consoleName(), QStringLiteral("FOH"));
}

TEST_F(ConsolePropertyControllerTest, SessionNameAndFileNameOfItsAddress)
{
    session.settingName = QStringLiteral("Gala");
    EXPECT_EQ(controller.sessionName(), QStringLiteral("Gala"));

    // The name is whatever follows the last slash: text without a slash is kept whole, and a
    // trailing slash leaves nothing. QString compares null and empty as equal, so either one
    // passes.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("file:///home/u/shows/gala.session"), QStringLiteral("gala.session")},
        {QStringLiteral("gala.session"), QStringLiteral("gala.session")},
        {QStringLiteral("/home/u/shows/"), QString()},
        {QString(), QString()}};
    for (const auto& [url, fileName] : cases) {
        session.settingFileUrl = url;
        EXPECT_EQ(controller.sessionFileName(), fileName) << url.toStdString();
    }
}

TEST_F(ConsolePropertyControllerTest, PluginDataIsStoredInTheGuiThreadAndComesBackByteForByte)
{
    // The length is given because the text holds zero bytes; read as a C string it would end after
    // the a.
    const QByteArray bytes("a\0b\0", 4);
    PluginThread plugins;
    std::string before = "unset";
    plugins.run([&] {
        before = controller.loadData(7);
        controller.saveData(7, bytes);
        controller.saveSession();
    });
    // Nothing was stored under this key yet, so it reads as empty. That the text is no longer
    // "unset" also proves the load ran.
    EXPECT_EQ(before, "");

    ASSERT_TRUE(waitUntil([this] { return !sessionManager.saves().empty() && !pluginData->saveThreads().empty(); }));
    // A list of one entry checks two things: the save ran in the GUI thread, which is the test's
    // own, and it ran exactly once.
    EXPECT_EQ(pluginData->saveThreads(), std::vector<QThread*>{QThread::currentThread()});
    EXPECT_EQ(sessionManager.saves(), std::vector<QThread*>{QThread::currentThread()});

    std::string after;
    plugins.run([&] { after = controller.loadData(7); });
    EXPECT_EQ(after, std::string("a\0b\0", 4));
    EXPECT_EQ(controller.loadData(8), "");
}

TEST_F(ConsolePropertyControllerTest, ARequestQueuedBeforeTheControllerEndsStillRunsWithoutIt)
{
    EndedObjectStorage<ConsolePropertyController> storage;
    ConsolePropertyController* gone = storage.make(consoleSettings, &session, &sessionManager, pluginData);
    PluginThread plugins;
    plugins.run([&] {
        gone->saveData(9, QByteArray("kept"));
        gone->saveSession();
    });
    // The controller ends while its requests still wait for the GUI thread. A request that reached
    // back into its zeroed bytes would find null pointers, nothing would be saved, and the wait
    // below would fail.
    storage.end();

    ASSERT_TRUE(waitUntil([this] { return !sessionManager.saves().empty() && !pluginData->saveThreads().empty(); }));
    // The fixture's own controller shares the store, so it can read what the ended one saved.
    EXPECT_EQ(controller.loadData(9), "kept");
}

TEST_F(ConsolePropertyControllerTest, AnswersToItsInterfaceName)
{
    QObject* object = &controller;
    // qt_metacast returns an untyped pointer, so this cast is right only if the pointer is already
    // the address of the interface part. Comparing it with the compiler's own conversion checks
    // that.
    EXPECT_EQ(static_cast<Kestrune::IConsolePropertyController*>(object->qt_metacast("IConsolePropertyController")),
              static_cast<Kestrune::IConsolePropertyController*>(&controller));
}

} // namespace
