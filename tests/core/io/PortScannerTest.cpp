/*
 * Checks when port scanners load their port and which scanners the factory puts together for a set
 * of port configurations. A scanner passes its port to the port data loader when a session is
 * loaded; here a recording loader keeps the port pointers, so tests can tell which port was loaded
 * and how often. The factory tests use the same loader and add fakes for local ports and expansion
 * slots, whose scanners share one log.
 */
#include "core/io/InternalPort.h"
#include "core/io/InternallPortScanner.h"
#include "core/io/LocalPortScanner.h"
#include "core/io/Port.h"
#include "core/io/PortConfiguration.h"
#include "core/io/PortScannerFactory.h"
#include "tests/support/FakeExoPortScanner.h"
#include "tests/support/FakeExoPortScannerFactory.h"
#include "tests/support/FakeLocalPortFactory.h"
#include "tests/support/FakeSessionData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingPortDataLoader.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kestrune::Core;

namespace {

class PortScannerTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingPortDataLoader> loader = std::make_shared<RecordingPortDataLoader>();
};

TEST_F(PortScannerTest, LocalScannerLoadsItsPortEvenWithAnExpiredSessionRecord)
{
    auto port = std::make_shared<Port>(PortType::PortLocal, 1, QStringLiteral("Local I/O"),
                                       std::vector<std::shared_ptr<KestruneCore::IIODevice>>{});
    LocalPortScanner scanner(port, loader);
    // The temporary record is destroyed at the end of this statement, so the weak pointer is
    // already expired when it is passed on. The second call below passes a record that lives until
    // the call returns, and both must load the port.
    std::weak_ptr<ISessionData> expired = std::make_shared<FakeSessionData>();

    scanner.loadSession(expired);
    scanner.loadSession(std::make_shared<FakeSessionData>());

    EXPECT_EQ(loader->portInfoLoads, (std::vector<IPort*>{port.get(), port.get()}));
    EXPECT_TRUE(loader->exoPortLoads.empty());
    EXPECT_EQ(scanner.portToScan(), port.get());
}

TEST_F(PortScannerTest, InternalScannerHandsOutItsPortAndLeavesItAloneOutsideALoad)
{
    auto port = std::make_shared<InternalPort>();
    InternallPortScanner scanner(port, loader);

    // Two rounds of the other calls show that none of them loads the port, the first time or when
    // repeated.
    for (int round = 0; round < 2; ++round) {
        scanner.start();
        scanner.afterSessionLoad();
        scanner.unloadSession();
    }
    EXPECT_TRUE(loader->portInfoLoads.empty());

    IPort* scanned = scanner.portToScan();
    EXPECT_EQ(scanned, static_cast<IPort*>(port.get()));
    // An empty session handle is enough, since the load depends on the scanner's port and not on
    // the record.
    scanner.loadSession({});
    EXPECT_EQ(loader->portInfoLoads, (std::vector<IPort*>{scanned}));
}

// Inherits the recording loader and gives it to the factory, so loads by the scanners it creates
// can be checked as in the tests above.
class PortScannerFactoryTest : public PortScannerTest
{
protected:
    std::vector<std::shared_ptr<IPortScanner>> create(const std::vector<PortConfiguration>& configurations)
    {
        return factory.createPortScanners(configurations);
    }
    static PortConfiguration localIo()
    {
        return PortConfiguration(QLatin1String("Local I/O"), Common::OscAddress(QStringLiteral("/io")), {});
    }

    QStringList log;
    // Both slot scanners write to one log, so it shows how many starts there were but not which
    // slot each came from.
    std::shared_ptr<FakeExoPortScanner> firstSlot = std::make_shared<FakeExoPortScanner>(nullptr, &log);
    std::shared_ptr<FakeExoPortScanner> secondSlot = std::make_shared<FakeExoPortScanner>(nullptr, &log);
    std::shared_ptr<InternalPort> internalPort = std::make_shared<InternalPort>();
    std::shared_ptr<FakeLocalPortFactory> localPorts = std::make_shared<FakeLocalPortFactory>();
    std::shared_ptr<FakeExoPortScannerFactory> exoScanners = std::make_shared<FakeExoPortScannerFactory>();
    // Declared last because it is built from the members above, which must exist by then.
    PortScannerFactory factory{localPorts, internalPort, loader, exoScanners};
};

// Four scanners come from one internal port, one configuration and two slots. Callers may depend
// on the positions, so they are checked one by one.
TEST_F(PortScannerFactoryTest, ListIsInternalLocalThenBothSlotsEachStartedOnce)
{
    exoScanners->scanners = {firstSlot, secondSlot};

    const auto scanners = create({localIo()});

    ASSERT_EQ(scanners.size(), 4u);
    EXPECT_EQ(scanners[0]->portToScan(), static_cast<IPort*>(internalPort.get()));
    // Checks the concrete scanner class; the port comparison alone would accept another kind of
    // scanner over the same port.
    EXPECT_NE(dynamic_cast<InternallPortScanner*>(scanners[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<LocalPortScanner*>(scanners[1].get()), nullptr);
    ASSERT_EQ(localPorts->ports.size(), 1u);
    EXPECT_EQ(scanners[1]->portToScan(), localPorts->ports.front().get());
    EXPECT_EQ(scanners[1]->portToScan()->name(), "Local I/O");
    EXPECT_EQ(scanners[2], firstSlot);
    EXPECT_EQ(scanners[3], secondSlot);
    EXPECT_EQ(log, (QStringList{"start", "start"}));
    // The scanners for both slots come from a single request.
    EXPECT_EQ(exoScanners->requests, 1);

    // Each local scanner loads the port made for it, over the shared port data loader.
    scanners[1]->loadSession({});
    EXPECT_EQ(loader->portInfoLoads, (std::vector<IPort*>{localPorts->ports.front().get()}));
}

// With no configuration the list shrinks to three and the first slot moves up to index 1, so an
// index does not identify a kind of scanner.
TEST_F(PortScannerFactoryTest, NoConfigurationsGiveNoLocalScanner)
{
    exoScanners->scanners = {firstSlot, secondSlot};

    const auto scanners = create({});

    ASSERT_EQ(scanners.size(), 3u);
    EXPECT_EQ(scanners[1], firstSlot);
    EXPECT_TRUE(localPorts->requested.isEmpty());
}

TEST_F(PortScannerFactoryTest, SlotWithoutAScannerIsLeftOutAndLogged)
{
    exoScanners->scanners = {nullptr, secondSlot};
    // Has to exist before the scanners are created, as the warning is logged during that call.
    LogCapture capture;

    const auto scanners = create({localIo()});

    ASSERT_EQ(scanners.size(), 3u);
    // The second slot closes the gap: it stands at index 2 instead of 3, and only its start is in
    // the log.
    EXPECT_EQ(scanners[2], secondSlot);
    EXPECT_EQ(log, (QStringList{"start"}));
    // The text counts slots from 1, so the missing entry at index 0 is reported as slot 1.
    EXPECT_TRUE(capture.contains(
        QtWarningMsg, "PortScannerFactory: expansion slot 1 has no port scanner; it takes no part in session loads"));
    // Loading through the whole list shows that the missing slot left no null entry, which would
    // be dereferenced here.
    for (const auto& scanner : scanners)
        scanner->loadSession({});
}

} // namespace
