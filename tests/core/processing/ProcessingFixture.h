#pragma once

#include "core/console/MeterFactory.h"
#include "core/console/MeterStore.h"
#include "core/io/InternalPort.h"
#include "core/io/LocalSocketFactory.h"
#include "core/io/SocketRegistry.h"
#include "tests/support/RecordingAudioReceiverFactory.h"
#include "tests/support/RecordingAudioSourceFactory.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingScopeManager.h"
#include "tests/support/RecordingSocketRouteController.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>

// What the blocks of a strip are built with: the console state, the real meter factory,
// recording socket factories for the routable points of channels, and the real local socket
// factory over a real internal port for blocks that own single internal sockets. Blocks are
// parented to `owner`.
class ProcessingFixture : public ::testing::Test
{
protected:
    // Set state.force to see the setters pass the console's force flag.
    FakeConsoleState state;
    std::shared_ptr<Kestrune::Core::MeterStore> meterStore = std::make_shared<Kestrune::Core::MeterStore>();
    std::shared_ptr<KestruneCore::MeterFactory> meterFactory =
        std::make_shared<KestruneCore::MeterFactory>(meterStore, Kestrune::Core::HardwarePlatform::Console);
    std::shared_ptr<RecordingAudioSourceFactory> sourceFactory = std::make_shared<RecordingAudioSourceFactory>(&state);
    RecordingAudioReceiverFactory receiverFactory{&state};
    std::shared_ptr<RecordingScopeManager> scopeManager = std::make_shared<RecordingScopeManager>();
    std::shared_ptr<Kestrune::Core::InternalPort> internalPort = std::make_shared<Kestrune::Core::InternalPort>();
    std::shared_ptr<Kestrune::Core::LocalSocketFactory> localSocketFactory =
        std::make_shared<Kestrune::Core::LocalSocketFactory>(
            &state, meterFactory, internalPort, std::make_shared<Kestrune::Core::SocketRegistry>(),
            std::make_shared<RecordingAudioSocketController>(), std::make_shared<RecordingSocketRouteController>(),
            scopeManager);
    QObject owner;

    // The engine registers a meter reading under the hash of the meter's address.
    std::shared_ptr<KestruneCore::IMeter> registeredMeter(const QString& address) const
    {
        return meterStore->findMeterFor(qHash(address, 0)).lock();
    }
};
