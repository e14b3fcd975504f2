/*
 * Checks that a receiving QObject has one ReceiverGuard for its lifetime, and that connections
 * made through BatchedConnection end with their receiver while placing a single connection on its
 * destroyed signal. Emitter and Listener exist to expose Qt's protected receivers() count, so
 * connections can be counted on both sides.
 */
#include "common/BatchedConnection.h"
#include "common/ReceiverGuard.h"

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kestrune::Common::BatchedConnection;
using Kestrune::Common::ReceiverGuard;

class Emitter : public QObject
{
    Q_OBJECT
public:
    int valueConnections() const { return receivers(SIGNAL(valueChanged(int))); }
signals:
    void valueChanged(int value);
};

class Listener : public QObject
{
    Q_OBJECT
public:
    int deletionConnections() const { return receivers(SIGNAL(destroyed(QObject*))); }
    void onValue(int value) { values.push_back(value); }
    std::vector<int> values;
};

TEST(ReceiverGuardTest, AReceiverHasOneGuardUntilItIsDeleted)
{
    auto first = std::make_unique<Listener>();
    Listener second;
    const std::shared_ptr<ReceiverGuard> guard = ReceiverGuard::watch(first.get());
    EXPECT_EQ(ReceiverGuard::watch(first.get()), guard);
    EXPECT_NE(ReceiverGuard::watch(&second), guard);
    EXPECT_EQ(first->deletionConnections(), 1);
    EXPECT_EQ(guard->thread(), QThread::currentThread());

    first.reset();
    // The shared pointer keeps the guard usable after its receiver is gone; from then on it
    // reports no thread.
    EXPECT_FALSE(guard->alive());
    EXPECT_EQ(guard->thread(), nullptr);

    // A receiver made afterwards, even at the freed address, has a guard of its own.
    auto next = std::make_unique<Listener>();
    const std::shared_ptr<ReceiverGuard> nextGuard = ReceiverGuard::watch(next.get());
    // The old guard is still held here, so the new one cannot occupy its address and comparing the
    // pointers is meaningful.
    EXPECT_NE(nextGuard, guard);
    EXPECT_TRUE(nextGuard->alive());
}

TEST(ReceiverGuardTest, ConnectionsThatComeAndGoLeaveTheLiveOnesEndedWithTheReceiver)
{
    Emitter emitter;
    auto* listener = new Listener;
    // Every other connection ends before the receiver, over enough rounds for the guard to
    // sweep its list of ended connections several times.
    std::vector<QMetaObject::Connection> kept;
    for (int round = 0; round < 200; ++round) {
        const QMetaObject::Connection connection =
            BatchedConnection::connect(&emitter, &Emitter::valueChanged, listener, &Listener::onValue);
        if (round % 2 == 0)
            kept.push_back(connection);
        else
            QObject::disconnect(connection);
    }
    // All 200 connects share one connection to the destroyed signal; the even rounds leave 100 of
    // them live.
    EXPECT_EQ(listener->deletionConnections(), 1);
    EXPECT_EQ(emitter.valueConnections(), 100);
    emit emitter.valueChanged(7);
    // Read straight after the emit, so delivery within one thread has to be immediate, without an
    // event loop.
    EXPECT_EQ(listener->values.size(), 100u);

    delete listener;
    EXPECT_EQ(emitter.valueConnections(), 0);
    // disconnect returns false for a connection that has already ended, so each kept handle must
    // be dead by now.
    for (const QMetaObject::Connection& connection : kept)
        EXPECT_FALSE(QObject::disconnect(connection));
    // Must reach nobody: a connection that survived would call into the deleted listener.
    emit emitter.valueChanged(8);
}

} // namespace

#include "ReceiverGuardTest.moc"
