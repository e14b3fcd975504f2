#include "core/io/InternalPort.h"
#include "core/io/InternallPortScanner.h"
#include "core/io/LocalPortScanner.h"
#include "core/io/Port.h"
#include "tests/support/FakeSessionData.h"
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

    for (int round = 0; round < 2; ++round) {
        scanner.start();
        scanner.afterSessionLoad();
        scanner.unloadSession();
    }
    EXPECT_TRUE(loader->portInfoLoads.empty());

    IPort* scanned = scanner.portToScan();
    EXPECT_EQ(scanned, static_cast<IPort*>(port.get()));
    scanner.loadSession({});
    EXPECT_EQ(loader->portInfoLoads, (std::vector<IPort*>{scanned}));
}

} // namespace
