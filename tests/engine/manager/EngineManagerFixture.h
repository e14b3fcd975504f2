#pragma once

#include "common/NullLogger.h"
#include "core/console/ConsoleSettings.h"
#include "engine/manager/EngineManager.h"
#include "engine/protocol/DefaultEngineSendBuffer.h"
#include "engine/protocol/EngineMessenger.h"
#include "tests/support/RecordingEngineConnection.h"
#include "tests/support/RecordingExoController.h"

#include <QList>

#include <memory>

// Engine dimensions that a test sets freely; they start as the console's.
struct TestEngineSettings : Kestrune::Engine::IEngineSettings
{
    unsigned short firstInput = 0, firstBus = 64, master = 88, firstSolo = 100, masterId = 24;
    unsigned short inputs = 60, buses = 24, solos = 2, matrices = 8, matrixInputs = 10;

    unsigned short firstInputChannelEngineId() const override { return firstInput; }
    unsigned short firstBusChannelEngineId() const override { return firstBus; }
    unsigned short masterBusChannelEngineId() const override { return master; }
    unsigned short firstSoloChannelEngineId() const override { return firstSolo; }
    unsigned short masterBusId() const override { return masterId; }
    unsigned short numberOfInputChannels() const override { return inputs; }
    unsigned short numberOfBusChannels() const override { return buses; }
    unsigned short numberOfSoloChannels() const override { return solos; }
    unsigned short numberOfMatrixChannels() const override { return matrices; }
    unsigned short numberOfMatrixInputs() const override { return matrixInputs; }
};

// A messenger that also keeps every message handed to it, in the order handed over.
class HandingMessenger : public EMS::EngineMessenger
{
public:
    using EMS::EngineMessenger::EngineMessenger;

    QList<EMS::EngineMessage> handed;

    void sendMessage(const EMS::EngineMessage& message) override
    {
        handed << message;
        EMS::EngineMessenger::sendMessage(message);
    }

    // Indexes in handed of the messages to one engine address.
    QList<int> indexesOf(quint16 channel, quint16 band, EMS::EngineMessage::EngineModule module, quint8 parameter) const
    {
        QList<int> found;
        for (int i = 0; i < handed.size(); ++i) {
            const auto header = handed.at(i).header();
            if (header.channel() == channel && header.band() == band && header.module() == module
                && header.parameter() == parameter)
                found << i;
        }
        return found;
    }
};

// A messenger whose batches land in a recording connection. Sending starts off, as in
// the program; sent() switches it on and drains the queues.
struct RecordedMessenger
{
    RecordedMessenger(bool warmBoot = true)
        : messenger(std::make_shared<HandingMessenger>(warmBoot, std::make_shared<Common::NullLogger>()))
    {
        const auto target = connection;
        messenger->installSendBuffer([target](const std::shared_ptr<Kestrune::Engine::IEngineConnection>&) {
            return std::make_shared<Kestrune::Engine::DefaultEngineSendBuffer>(target);
        });
    }

    // Everything pending, as the engine would receive it; drains until nothing is left.
    QList<EMS::EngineMessage> sent()
    {
        messenger->enableDataSending();
        for (int cycles = 0; cycles < 1000; ++cycles) {
            const int before = connection->batches.size();
            messenger->sendMessagesToEngine();
            if (connection->batches.size() == before)
                break;
        }
        QList<EMS::EngineMessage> messages = connection->messages();
        connection->batches.clear();
        return messages;
    }

    static QList<EMS::EngineMessage> to(const QList<EMS::EngineMessage>& messages, quint16 channel, quint16 band,
                                        EMS::EngineMessage::EngineModule module, quint8 parameter)
    {
        QList<EMS::EngineMessage> found;
        for (const EMS::EngineMessage& message : messages) {
            const auto header = message.header();
            if (header.channel() == channel && header.band() == band && header.module() == module
                && header.parameter() == parameter)
                found << message;
        }
        return found;
    }

    std::shared_ptr<RecordingEngineConnection> connection = std::make_shared<RecordingEngineConnection>();
    std::shared_ptr<HandingMessenger> messenger;
};

// A manager over recorded engine traffic, built on first use so that a test can set the
// dimensions and the boot first.
class EngineManagerFixture
{
protected:
    EMS::EngineManager& manager()
    {
        if (!m_manager)
            m_manager = std::make_unique<EMS::EngineManager>(warmBoot, std::make_shared<Common::NullLogger>(),
                                                             settings, exo, wire.messenger);
        return *m_manager;
    }

    bool warmBoot = true;
    std::shared_ptr<TestEngineSettings> settings = std::make_shared<TestEngineSettings>();
    std::shared_ptr<RecordingExoController> exo = std::make_shared<RecordingExoController>();
    RecordedMessenger wire;

private:
    std::unique_ptr<EMS::EngineManager> m_manager;
};
