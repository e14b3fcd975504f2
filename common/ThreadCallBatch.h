#pragma once

#include "common/ReceiverGuard.h"

#include <QObject>

#include <chrono>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class QThread;

namespace Kestrune::Common {

// Calls bound for the objects of one thread, handed over in batches. A call posted while a
// batch waits for its thread joins that batch, so a recall that changes thousands of values
// in a worker crosses into the scene's thread with a handful of posted events instead of one
// event, one lock round and one wake-up per change and receiver.
//
// Calls run in the thread in the order they were posted, from any number of posting threads
// (in the order the batch took them). A call whose receiver is gone by its turn is skipped.
// A long batch is run in pieces of at most `PieceBudget`, with the thread's other events
// (drawing, input, timers) getting their turn between the pieces.
//
// One batch object per thread, made at its first call and deleted when the thread finishes.
//
// A thread that posts many calls in one go (a recall copying one object's values, each value
// reaching two or three receivers) opens a `Gathering`: its posts then join a list of the
// posting thread's own, without a lock, and the whole list joins the batches in one lock round
// when the outermost gathering closes, in the order it was posted.
class ThreadCallBatch : public QObject
{
public:
    // One call of a receiver, with its values; moved, never copied. The receiver is known by
    // its guard alone, so that a call may be made while another thread deletes it.
    class Call
    {
    public:
        template <typename Function>
        Call(std::shared_ptr<const ReceiverGuard> receiver, Function&& function);
        Call(Call&& other) noexcept;
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        Call& operator=(Call&&) = delete;
        ~Call();

        // Runs the function, unless the receiver has been deleted.
        void run();

    private:
        // Most calls (a shared or small callable and a few values) fit here without a heap block.
        static constexpr std::size_t InlineSize = 56;

        struct Operations
        {
            void (*run)(void* storage);
            void (*relocate)(void* to, void* from) noexcept;
            void (*destroy)(void* storage) noexcept;
        };
        template <typename Function>
        static const Operations* inlineOperations();
        template <typename Function>
        static const Operations* heapOperations();

        std::shared_ptr<const ReceiverGuard> m_receiver;
        const Operations* m_operations;
        alignas(std::max_align_t) unsigned char m_storage[InlineSize];
    };

    // The longest the thread runs calls of one batch before its other events get a turn.
    static constexpr std::chrono::milliseconds PieceBudget{5};

    // From any thread: runs the call in `thread`, in the batch it is waiting with. While the
    // calling thread has a gathering open, the call waits in the gathering until it closes.
    static void post(QThread* thread, Call call);

    // In the thread of a batch: runs now every call waiting in the calling thread's batch,
    // also those posted while they run, in their order. Whoever must not go on before what
    // was posted to this thread has run (the next recall, before the end steps of the last
    // one) calls it. Reached from a running call, the calls posted after that one run now
    // and the piece goes on after them.
    static void deliverWaiting();

    // While one is open, the calls that its thread posts are gathered and handed to their
    // batches when the outermost one closes (also when it closes through an exception). The
    // calls keep their order; calls of other threads, and calls posted before, may run before
    // them, as if the gathered calls had all been posted at the close. Gatherings nest. Open
    // one only around work that does not wait for the receivers' threads to run those calls.
    class Gathering
    {
    public:
        Gathering() noexcept;
        ~Gathering();
        Gathering(const Gathering&) = delete;
        Gathering& operator=(const Gathering&) = delete;
    };

    ~ThreadCallBatch() override;

protected:
    bool event(QEvent* event) override;

private:
    explicit ThreadCallBatch(QThread* thread);

    // Runs in the batch's thread: calls in posting order, until none is left or the budget
    // is spent; what is left waits for the next piece.
    void deliverPiece();
    // Under the registry's lock.
    void postDeliveryLocked();
    // Under the registry's lock: the batch of `thread`, made if there is none.
    static ThreadCallBatch* batchForLocked(QThread* thread);
    // Takes the calls, in order, into the batch (under the registry's lock).
    void appendLocked(std::vector<Call>& calls);
    // Hands the calling thread's gathered calls to their batches.
    static void handOverGathered();
    // Runs the calls a piece has taken but not reached, then the pending ones, until none is left.
    void deliverAll();

    // Guarded by the registry's lock.
    std::vector<Call> m_pending;
    // Whether a delivery event is posted and not handled yet.
    bool m_deliveryPosted = false;
    // Whether a piece is running (a call may run a nested event loop).
    bool m_delivering = false;

    // Used in the batch's thread alone: the calls taken for delivery, and the next one's index.
    std::vector<Call> m_taken;
    std::size_t m_next = 0;
};

template <typename Function>
ThreadCallBatch::Call::Call(std::shared_ptr<const ReceiverGuard> receiver, Function&& function)
    : m_receiver(std::move(receiver))
{
    using Stored = std::decay_t<Function>;
    if constexpr (sizeof(Stored) <= InlineSize && alignof(Stored) <= alignof(std::max_align_t)
                  && std::is_nothrow_move_constructible_v<Stored>) {
        new (m_storage) Stored(std::forward<Function>(function));
        m_operations = inlineOperations<Stored>();
    } else {
        new (m_storage) Stored*(new Stored(std::forward<Function>(function)));
        m_operations = heapOperations<Stored>();
    }
}

template <typename Function>
const ThreadCallBatch::Call::Operations* ThreadCallBatch::Call::inlineOperations()
{
    static const Operations operations{
        [](void* storage) { (*static_cast<Function*>(storage))(); },
        [](void* to, void* from) noexcept {
            new (to) Function(std::move(*static_cast<Function*>(from)));
            static_cast<Function*>(from)->~Function();
        },
        [](void* storage) noexcept { static_cast<Function*>(storage)->~Function(); }};
    return &operations;
}

template <typename Function>
const ThreadCallBatch::Call::Operations* ThreadCallBatch::Call::heapOperations()
{
    static const Operations operations{
        [](void* storage) { (**static_cast<Function**>(storage))(); },
        [](void* to, void* from) noexcept { new (to) Function*(*static_cast<Function**>(from)); },
        [](void* storage) noexcept { delete *static_cast<Function**>(storage); }};
    return &operations;
}

} // namespace Kestrune::Common
