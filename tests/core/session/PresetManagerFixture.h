#pragma once

#include "core/console/ConsoleSettings.h"
#include "core/console/ICopyableChannel.h"
#include "core/io/SocketRegistry.h"
#include "core/session/BusChannelSerializer.h"
#include "core/session/ControlGroupSerializer.h"
#include "core/session/InputChannelSerializer.h"
#include "core/session/PresetManager.h"
#include "tests/core/session/PresetTestData.h"
#include "tests/support/FakeMemberResolver.h"
#include "tests/support/FakePresetRepository.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingPresetListChangeListener.h"

#include <gtest/gtest.h>

#include <memory>

// The preset manager of the M40 settings (limit 250) over presets in memory, with a
// listener that notes every change of the list.
class PresetManagerFixture : public ::testing::Test
{
protected:
    // A stored channel preset read back as a copy source, as a pasted preset would be.
    std::unique_ptr<Kestrune::Core::ICopyableChannel> source(const char* json) const
    {
        const QJsonDocument document = PresetTestData::document(json);
        if (auto input = Kestrune::Core::InputChannelSerializer::deserialize(document, registry))
            return input;
        if (auto bus = Kestrune::Core::BusChannelSerializer::deserialize(document, registry))
            return bus;
        return Kestrune::Core::ControlGroupSerializer::deserialize(document, &resolver);
    }

    // That many presets "preset 0" ... of the open session, held after a session load.
    void storeAndLoad(int count)
    {
        for (int i = 0; i < count; ++i)
            repository->store(quint64(i + 1), QStringLiteral("preset %1").arg(i),
                              QByteArrayLiteral(R"({"inputChannel":{"name":"In"}})"));
        manager.onLoadSession();
        listener.events.clear();
    }

    std::shared_ptr<FakePresetRepository> repository = std::make_shared<FakePresetRepository>();
    RecordingPresetListChangeListener listener;
    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    mutable FakeMemberResolver resolver;
    std::shared_ptr<Kestrune::Core::SocketRegistry> registry = std::make_shared<Kestrune::Core::SocketRegistry>();
    Kestrune::Core::PresetManager manager{&listener, repository, settings, &resolver, registry};
};
