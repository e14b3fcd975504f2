/*
 * Checks that console and meter messages handed to a relay reach its sinks later, in the thread
 * the relay lives in and in order of arrival. The sinks append to lists, which the tests read once
 * the queued calls have been delivered. One test delivers by hand within a single thread to count
 * the calls; the other lets two threads send to a relay that runs in a third.
 */
#include "engine/protocol/ConsoleMessageRelay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>

using EMS::ConsoleMessage;
using Kestrune::Engine::ConsoleMessageRelay;

namespace {

ConsoleMessage fader(quint16 channel)
{
    return ConsoleMessage(ConsoleMessage::ChannelMessage, channel, ConsoleMessage::FaderModule, 0,
                          ConsoleMessage::FaderGain, QVariant(float(channel)));
}

// A relay whose sinks note what reaches them, with the thread they ran in.
struct NotedRelay
{
    NotedRelay()
        : relay(
              [this](const ConsoleMessage& message) {
                  noted << QStringLiteral("console %1").arg(message.channel());
                  threads << QThread::currentThread();
              },
              [this](EMS::MeterMessageType type, float value) {
                  noted << QStringLiteral("meter %1 %2").arg(int(type)).arg(double(value));
                  threads << QThread::currentThread();
              })
    {
    }

    // Both lists are declared before relay, so they exist before the sinks can run and outlive the
    // relay that holds those sinks.
    QStringList noted;
    QList<QThread*> threads;
    ConsoleMessageRelay relay;
};

// Queued deliveries waiting for the relay, counted the way the event loop would see them.
int queuedDeliveries(QObject* receiver)
{
    int calls = 0;
    struct Counter : QObject
    {
        int* calls;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Qt posts a queued call to its receiver as a MetaCall event, so each one seen here is
            // one crossing, however many messages it carries.
            if (event->type() == QEvent::MetaCall)
                ++*calls;
            // Returning false passes the event on, so the call is still carried out and the sinks
            // run while it is being counted.
            return false;
        }
    } counter;
    counter.calls = &calls;
    receiver->installEventFilter(&counter);
    QCoreApplication::sendPostedEvents(receiver, QEvent::MetaCall);
    receiver->removeEventFilter(&counter);
    return calls;
}

TEST(ConsoleMessageRelayTest, WhatArrivesBeforeTheEngineThreadRunsCrossesAsOneCallInArrivalOrder)
{
    NotedRelay noted;
    noted.relay.relayConsoleMessage(fader(3));
    noted.relay.relayMeterMessage(EMS::MeterMessageType(1), 0.5f);
    noted.relay.relayConsoleMessage(fader(1));
    noted.relay.relayConsoleMessage(fader(2));
    EXPECT_TRUE(noted.noted.isEmpty()) << "nothing is handed on in the calling thread's call";

    EXPECT_EQ(queuedDeliveries(&noted.relay), 1);
    EXPECT_EQ(noted.noted, (QStringList{"console 3", "meter 1 0.5", "console 1", "console 2"}));

    // The next message starts a batch of its own.
    noted.relay.relayConsoleMessage(fader(7));
    EXPECT_EQ(queuedDeliveries(&noted.relay), 1);
    EXPECT_EQ(noted.noted.last(), QStringLiteral("console 7"));
}

TEST(ConsoleMessageRelayTest, SinksRunInTheRelaysThreadAndKeepTheOrderOfEveryCaller)
{
    QThread engineThread;
    engineThread.start();
    auto noted = std::make_unique<NotedRelay>();
    // The move has to be made from the thread that owns the relay, which is still the test's own,
    // and before the first message is queued.
    noted->relay.moveToThread(&engineThread);

    // Two threads take turns, handing over through a semaphore each, so the order of
    // arrival is known.
    constexpr int kRounds = 500;
    // The one permit starts here, so this thread sends first: round 0 gives channels 0 and 1,
    // round 1 gives 2 and 3, and the last round ends at 999.
    QSemaphore mine(1);
    QSemaphore theirs(0);
    std::unique_ptr<QThread> other(QThread::create([&] {
        for (int round = 0; round < kRounds; ++round) {
            theirs.acquire();
            noted->relay.relayConsoleMessage(fader(quint16(2 * round + 1)));
            mine.release();
        }
    }));
    other->start();
    for (int round = 0; round < kRounds; ++round) {
        mine.acquire();
        noted->relay.relayConsoleMessage(fader(quint16(2 * round)));
        theirs.release();
    }
    other->wait();

    // Everything queued before this call has been delivered once it returns.
    QMetaObject::invokeMethod(&noted->relay, [] {}, Qt::BlockingQueuedConnection);
    ASSERT_EQ(noted->noted.size(), 2 * kRounds);
    for (int index = 0; index < 2 * kRounds; ++index)
        ASSERT_EQ(noted->noted.at(index), QStringLiteral("console %1").arg(index));
    for (QThread* thread : noted->threads)
        ASSERT_EQ(thread, &engineThread);

    // The event loop is stopped and joined before noted goes out of scope, so the relay is
    // destroyed after its thread has ended.
    engineThread.quit();
    engineThread.wait();
}

} // namespace
