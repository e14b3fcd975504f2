#pragma once

#include "core/exo/ExoCardState.h"
#include "core/io/ExoPort.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/FakeExoCardController.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/TestSockets.h"

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The real card state of an expansion slot inside the real core port of that slot, with
// the state living in a running "EngineThread" as the card control keeps it. Changes are
// made there through `inEngineThread`, so their signals reach GUI-thread objects queued.
class ExoCardFixture : public ::testing::Test
{
protected:
    static constexpr unsigned int PoolSize = 4;

    ExoCardFixture()
    {
        engineThread.setObjectName(QStringLiteral("EngineThread"));
        engineThread.start();
        engineContext.moveToThread(&engineThread);
    }

    ~ExoCardFixture() override
    {
        engineThread.quit();
        engineThread.wait();
    }

    struct Slot
    {
        std::shared_ptr<Kestrune::Core::ExoCardState> state;
        std::shared_ptr<FakeExoCardController> controller;
        std::shared_ptr<Kestrune::Core::ExoPort> port;
    };

    // The port `number` of slot `slot` (0 or 1) with its card state in the engine thread.
    Slot makeSlot(unsigned short number, Kestrune::ExoSlotNumber slot)
    {
        std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>> senders;
        std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>> receivers;
        for (unsigned int id = 0; id < PoolSize; ++id) {
            senders.push_back(sockets.exoSender(QStringLiteral("in%1").arg(id), id));
            receivers.push_back(sockets.exoReceiver(QStringLiteral("out%1").arg(id), id));
        }
        Slot made;
        made.state = std::make_shared<Kestrune::Core::ExoCardState>(settings, logger, quint8(int(slot) + 1));
        made.state->moveToThread(&engineThread);
        made.controller = std::make_shared<FakeExoCardController>();
        made.port = std::make_shared<Kestrune::Core::ExoPort>(number, slot, QStringLiteral("EXO %1").arg(int(slot) + 1),
                                                              senders, receivers, made.state, made.controller);
        return made;
    }

    // Runs the work in the engine thread and waits for it.
    void inEngineThread(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&engineContext, work, Qt::BlockingQueuedConnection);
    }

    TestSockets sockets;
    std::shared_ptr<FakeExoSettings> settings = std::make_shared<FakeExoSettings>();
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    QThread engineThread;
    QObject engineContext;
};
