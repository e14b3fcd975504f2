#pragma once

#include "common/ReceiverGuard.h"
#include "common/ThreadCallBatch.h"

#include <QObject>
#include <QThread>

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Kestrune::Common {

// Connects a signal to a receiver the way Qt::AutoConnection does, except for the crossing:
// emitted in the receiver's thread, the slot is called at once; emitted in any other thread,
// the call joins the receiver thread's batch (`ThreadCallBatch`) instead of being posted as an
// event of its own. Calls still run in the receiver's thread in emission order, among every
// other batched call bound for that thread, and are skipped once the receiver is deleted.
//
// For the model's change signals that a worker (a snapshot recall) emits by the thousand and
// the scene's thread handles. As with a queued connection, the values are copied, and the
// slot takes the signal's leading values (as many as it declares).
class BatchedConnection
{
public:
    // `slot`: a member function (slot or signal) of the receiver.
    template <typename Sender, typename SignalClass, typename... Values, typename Receiver, typename Slot,
              std::enable_if_t<std::is_member_function_pointer_v<Slot>, int> = 0>
    static QMetaObject::Connection connect(const Sender* sender, void (SignalClass::*signal)(Values...),
                                           Receiver* receiver, Slot slot)
    {
        return connectStored<Values...>(sender, signal, receiver, MemberCall<Receiver, Slot>{receiver, slot});
    }

    // `function`: any callable, with `receiver` as its context.
    template <typename Sender, typename SignalClass, typename... Values, typename Function,
              std::enable_if_t<!std::is_member_function_pointer_v<std::decay_t<Function>>, int> = 0>
    static QMetaObject::Connection connect(const Sender* sender, void (SignalClass::*signal)(Values...),
                                           const QObject* receiver, Function&& function)
    {
        using Stored = std::decay_t<Function>;
        // A small plain callable travels with each call; any other is shared by the calls.
        if constexpr (std::is_trivially_copyable_v<Stored> && sizeof(Stored) <= SmallCallable)
            return connectStored<Values...>(sender, signal, receiver, Stored(std::forward<Function>(function)));
        else
            return connectStored<Values...>(sender, signal, receiver,
                                            Shared<Stored>{std::make_shared<Stored>(std::forward<Function>(function))});
    }

private:
    static constexpr std::size_t SmallCallable = 32;

    template <typename Receiver, typename Slot>
    struct MemberCall
    {
        Receiver* receiver;
        Slot slot;

        template <typename... Arguments>
        void operator()(Arguments&&... arguments) const
        {
            (receiver->*slot)(std::forward<Arguments>(arguments)...);
        }
        template <typename... Arguments>
        static constexpr bool takes = std::is_invocable_v<Slot, Receiver*, const Arguments&...>;
    };

    template <typename Function>
    struct Shared
    {
        std::shared_ptr<Function> function;

        template <typename... Arguments>
        void operator()(Arguments&&... arguments) const
        {
            (*function)(std::forward<Arguments>(arguments)...);
        }
        template <typename... Arguments>
        static constexpr bool takes = std::is_invocable_v<Function&, const Arguments&...>;
    };

    template <typename Function>
    struct Plain
    {
        template <typename... Arguments>
        static constexpr bool takes = std::is_invocable_v<Function&, const Arguments&...>;
    };

    template <typename Stored>
    struct Probe
    {
        using Type = Plain<Stored>;
    };
    template <typename Receiver, typename Slot>
    struct Probe<MemberCall<Receiver, Slot>>
    {
        using Type = MemberCall<Receiver, Slot>;
    };
    template <typename Function>
    struct Probe<Shared<Function>>
    {
        using Type = Shared<Function>;
    };

    template <typename Check, typename Tuple, std::size_t... Index>
    static constexpr bool takesFirst(std::index_sequence<Index...>)
    {
        return Check::template takes<std::tuple_element_t<Index, Tuple>...>;
    }

    // How many of the signal's leading values the callable takes: the most it can.
    template <typename Check, typename Tuple, std::size_t Count = std::tuple_size_v<Tuple>>
    static constexpr std::size_t takenCount()
    {
        if constexpr (takesFirst<Check, Tuple>(std::make_index_sequence<Count>{}))
            return Count;
        else {
            static_assert(Count > 0, "the slot cannot take the signal's values");
            return takenCount<Check, Tuple, Count - 1>();
        }
    }

    template <typename Stored, typename Tuple, std::size_t... Index>
    static void callWith(const Stored& stored, const Tuple& values, std::index_sequence<Index...>)
    {
        stored(std::get<Index>(values)...);
    }

    template <typename Values, std::size_t... Index, typename Tuple>
    static Values copyFirst(const Tuple& values, std::index_sequence<Index...>)
    {
        return Values(std::get<Index>(values)...);
    }

    template <typename Tuple, std::size_t... Index>
    static std::tuple<std::tuple_element_t<Index, Tuple>...> firstTypes(std::index_sequence<Index...>);

    template <typename... Values, typename Sender, typename Signal, typename Stored>
    static QMetaObject::Connection connectStored(const Sender* sender, Signal signal, const QObject* receiver,
                                                 Stored stored)
    {
        using All = std::tuple<std::decay_t<Values>...>;
        using Indexes = std::make_index_sequence<takenCount<typename Probe<Stored>::Type, All>()>;
        using Kept = decltype(firstTypes<All>(Indexes{}));

        // The emitting thread may be inside this function while the receiver's own thread
        // deletes it (Qt disconnects only once the deletion has gone that far): the receiver
        // is reached through its guard alone. Nor is it the connection's context: Qt's
        // emission reads a direct connection's context object in the emitting thread, so the
        // sender is the context, and the receiver's deletion ends the connection.
        std::shared_ptr<ReceiverGuard> watched = ReceiverGuard::watch(receiver);
        std::shared_ptr<const ReceiverGuard> guard = watched;
        auto forward = [guard, stored](const std::decay_t<Values>&... values) {
            const auto arguments = std::forward_as_tuple(values...);
            QThread* thread = guard->thread();
            if (!thread)
                return;
            if (QThread::currentThread() == thread) {
                callWith(stored, arguments, Indexes{});
                return;
            }
            ThreadCallBatch::post(thread, ThreadCallBatch::Call(guard, [stored, kept = copyFirst<Kept>(arguments, Indexes{})] {
                callWith(stored, kept, Indexes{});
            }));
        };
        const QMetaObject::Connection connection =
            QObject::connect(sender, signal, sender, std::move(forward), Qt::DirectConnection);
        watched->endWithReceiver(connection);
        return connection;
    }
};

} // namespace Kestrune::Common
