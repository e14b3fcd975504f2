// Linked into every program of a ThreadSanitizer build (-DMIXDESK_TSAN=ON), never otherwise.
//
// Debian's Qt is not instrumented: the race detector does not see the ordering that Qt's own
// mutexes, wait conditions, event queue, thread pool and futures give, and would report every
// value handed over through them. This file defines, in the program itself, the Qt functions
// that the project's code calls for those hand-overs, and marks the ordering around a call of
// Qt's own function (looked up with dlsym). Qt's calls inside its own library bind to Qt's
// functions directly and stay unmarked, which only concerns Qt's own state.
//
// - QMutex, QBasicMutex's slow path, QReadWriteLock, QSemaphore and QWaitCondition: the
//   unlock or release happens before the next lock or acquire of the same object.
// - Signals emitted, connections made, calls and events posted, futures finished and threads
//   ended by the project's code happen before any queued call or posted event delivered
//   afterwards, before any later emission, before a wait for a future that returns finished,
//   and before a wait for a thread that returns.
//   One common order serves them all, since the receiver of a signal is not known where it is
//   emitted: that hides a race only between accesses that such a hand-over separates in time.
//
// - A runnable started on a pool runs after what its starter did before, through a runnable of
//   this file around it (started through QThreadPool::start only; tryStart is not used).
// - A function given to a single-shot timer runs after what the code that started the timer did
//   before.
// The arguments of a queued signal are copied inside Qt's emission, after the mark: their copy
// and its use are left to scripts/tsan.supp.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFutureInterfaceBase>
#include <QMetaObject>
#include <QMutex>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWaitCondition>

#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <unordered_set>

// The detector's own annotations (its runtime defines them).
extern "C" void AnnotateIgnoreReadsBegin(const char* file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char* file, int line);

namespace {

// The order of every hand-over through Qt's event queue, futures and thread ends.
char handOver;

void release()
{
    __tsan_release(&handOver);
}

void acquire()
{
    __tsan_acquire(&handOver);
}

template <typename Function>
Function qtFunction(const char* symbol)
{
    void* found = dlvsym(RTLD_NEXT, symbol, "Qt_5");
    if (!found)
        found = dlsym(RTLD_NEXT, symbol);
    if (!found) {
        std::fprintf(stderr, "TsanQtSync: Qt function %s not found\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

// A queued call or posted event is delivered after what its sender did before posting it.
bool deliveringEvent(void** data)
{
    // The event was made inside Qt by the posting thread: its type is read before the
    // ordering is known, as Qt itself does.
    AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
    const QEvent::Type type = static_cast<const QEvent*>(data[1])->type();
    AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
    if (type == QEvent::MetaCall || type == QEvent::DeferredDelete || type == QEvent::ThreadChange
        || type >= QEvent::User)
        acquire();
    return false;
}

[[maybe_unused]] const bool registered = QInternal::registerCallback(QInternal::EventNotifyCallback, deliveringEvent);

// A thread's end is marked by the thread itself, once per thread object.
void markThreadEnd(QThread* thread)
{
    static std::mutex mutex;
    static std::unordered_set<QThread*> marked;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!marked.insert(thread).second)
            return;
    }
    QObject::connect(thread, &QThread::finished, thread, [] { release(); }, Qt::DirectConnection);
    QObject::connect(thread, &QObject::destroyed, [thread] {
        std::lock_guard<std::mutex> lock(mutex);
        marked.erase(thread);
    });
}

} // namespace

// Mutexes.

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto real = qtFunction<void (*)(QMutex*)>("_ZN6QMutex4lockEv");
    real(this);
    __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto real = qtFunction<bool (*)(QMutex*, int)>("_ZN6QMutex7tryLockEi");
    const bool locked = real(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    static const auto real = qtFunction<void (*)(QMutex*)>("_ZN6QMutex6unlockEv");
    __tsan_release(this);
    real(this);
}

// QBasicMutex's inline fast paths are atomics on its only member, which the detector sees at
// this same address; only the slow paths run in Qt.
void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto real = qtFunction<void (*)(QBasicMutex*)>("_ZN11QBasicMutex12lockInternalEv");
    real(this);
    __tsan_acquire(this);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto real = qtFunction<bool (*)(QBasicMutex*, int)>("_ZN11QBasicMutex12lockInternalEi");
    const bool locked = real(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QBasicMutex::unlockInternal() noexcept
{
    static const auto real = qtFunction<void (*)(QBasicMutex*)>("_ZN11QBasicMutex14unlockInternalEv");
    __tsan_release(this);
    real(this);
}

void QReadWriteLock::lockForRead()
{
    static const auto real = qtFunction<void (*)(QReadWriteLock*)>("_ZN14QReadWriteLock11lockForReadEv");
    real(this);
    __tsan_acquire(this);
}

void QReadWriteLock::lockForWrite()
{
    static const auto real = qtFunction<void (*)(QReadWriteLock*)>("_ZN14QReadWriteLock12lockForWriteEv");
    real(this);
    __tsan_acquire(this);
}

bool QReadWriteLock::tryLockForRead()
{
    static const auto real = qtFunction<bool (*)(QReadWriteLock*)>("_ZN14QReadWriteLock14tryLockForReadEv");
    const bool locked = real(this);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

bool QReadWriteLock::tryLockForRead(int timeout)
{
    static const auto real = qtFunction<bool (*)(QReadWriteLock*, int)>("_ZN14QReadWriteLock14tryLockForReadEi");
    const bool locked = real(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

bool QReadWriteLock::tryLockForWrite()
{
    static const auto real = qtFunction<bool (*)(QReadWriteLock*)>("_ZN14QReadWriteLock15tryLockForWriteEv");
    const bool locked = real(this);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

bool QReadWriteLock::tryLockForWrite(int timeout)
{
    static const auto real = qtFunction<bool (*)(QReadWriteLock*, int)>("_ZN14QReadWriteLock15tryLockForWriteEi");
    const bool locked = real(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QReadWriteLock::unlock()
{
    static const auto real = qtFunction<void (*)(QReadWriteLock*)>("_ZN14QReadWriteLock6unlockEv");
    __tsan_release(this);
    real(this);
}

void QSemaphore::acquire(int n)
{
    static const auto real = qtFunction<void (*)(QSemaphore*, int)>("_ZN10QSemaphore7acquireEi");
    real(this, n);
    __tsan_acquire(this);
}

bool QSemaphore::tryAcquire(int n)
{
    static const auto real = qtFunction<bool (*)(QSemaphore*, int)>("_ZN10QSemaphore10tryAcquireEi");
    const bool acquired = real(this, n);
    if (acquired)
        __tsan_acquire(this);
    return acquired;
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    static const auto real = qtFunction<bool (*)(QSemaphore*, int, int)>("_ZN10QSemaphore10tryAcquireEii");
    const bool acquired = real(this, n, timeout);
    if (acquired)
        __tsan_acquire(this);
    return acquired;
}

void QSemaphore::release(int n)
{
    static const auto real = qtFunction<void (*)(QSemaphore*, int)>("_ZN10QSemaphore7releaseEi");
    __tsan_release(this);
    real(this, n);
}

// The wait unlocks and locks again inside Qt.
bool QWaitCondition::wait(QMutex* lockedMutex, QDeadlineTimer deadline)
{
    static const auto real =
        qtFunction<bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer)>("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    __tsan_release(lockedMutex);
    const bool woken = real(this, lockedMutex, deadline);
    __tsan_acquire(lockedMutex);
    return woken;
}

bool QWaitCondition::wait(QMutex* lockedMutex, unsigned long time)
{
    static const auto real = qtFunction<bool (*)(QWaitCondition*, QMutex*, unsigned long)>("_ZN14QWaitCondition4waitEP6QMutexm");
    __tsan_release(lockedMutex);
    const bool woken = real(this, lockedMutex, time);
    __tsan_acquire(lockedMutex);
    return woken;
}

bool QWaitCondition::wait(QReadWriteLock* lockedReadWriteLock, QDeadlineTimer deadline)
{
    static const auto real = qtFunction<bool (*)(QWaitCondition*, QReadWriteLock*, QDeadlineTimer)>(
        "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer");
    __tsan_release(lockedReadWriteLock);
    const bool woken = real(this, lockedReadWriteLock, deadline);
    __tsan_acquire(lockedReadWriteLock);
    return woken;
}

bool QWaitCondition::wait(QReadWriteLock* lockedReadWriteLock, unsigned long time)
{
    static const auto real =
        qtFunction<bool (*)(QWaitCondition*, QReadWriteLock*, unsigned long)>("_ZN14QWaitCondition4waitEP14QReadWriteLockm");
    __tsan_release(lockedReadWriteLock);
    const bool woken = real(this, lockedReadWriteLock, time);
    __tsan_acquire(lockedReadWriteLock);
    return woken;
}

// Hand-overs through the event queue.

void QMetaObject::activate(QObject* sender, const QMetaObject* metaObject, int localSignalIndex, void** argv)
{
    static const auto real =
        qtFunction<void (*)(QObject*, const QMetaObject*, int, void**)>("_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    // Connections made in other threads reach the emission through Qt's connection lists.
    acquire();
    release();
    real(sender, metaObject, localSignalIndex, argv);
}

void QMetaObject::activate(QObject* sender, int signalOffset, int localSignalIndex, void** argv)
{
    static const auto real = qtFunction<void (*)(QObject*, int, int, void**)>("_ZN11QMetaObject8activateEP7QObjectiiPPv");
    acquire();
    release();
    real(sender, signalOffset, localSignalIndex, argv);
}

namespace {

// Qt counts the references to a connected or invoked function inside its library, and the last
// of the threads that hold one (the caller, a queued call, a disconnecting emitter) deletes it:
// each call marks its end, and the deletion comes after every call. A blocking call returns
// after what the called function did for the same reason.
class OrderedSlotObject : public QtPrivate::QSlotObjectBase
{
public:
    explicit OrderedSlotObject(QtPrivate::QSlotObjectBase* slot)
        : QSlotObjectBase(&OrderedSlotObject::impl)
        , m_slot(slot)
    {
    }

private:
    static void impl(int which, QSlotObjectBase* self, QObject* receiver, void** arguments, bool* result)
    {
        auto* ordered = static_cast<OrderedSlotObject*>(self);
        switch (which) {
        case Destroy:
            // Qt destroys the call in the caller's thread, once the call has run.
            acquire();
            ordered->m_slot->destroyIfLastRef();
            delete ordered;
            break;
        case Call:
            // Called after its connection was made, also from an emission inside Qt (a thread's end).
            acquire();
            ordered->m_slot->call(receiver, arguments);
            release();
            break;
        case Compare:
            // A disconnect compares the calls connected before, in any thread.
            acquire();
            *result = ordered->m_slot->compare(arguments);
            break;
        }
    }

    QtPrivate::QSlotObjectBase* m_slot;
};

} // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type, void* ret)
{
    static const auto real = qtFunction<bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*)>(
        "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    auto* ordered = slot ? new OrderedSlotObject(slot) : nullptr;
    release();
    const bool invoked = real(object, ordered, type, ret);
    acquire();
    return invoked;
}

bool QMetaObject::invokeMethod(QObject* object, const char* member, Qt::ConnectionType type, QGenericReturnArgument ret,
                               QGenericArgument val0, QGenericArgument val1, QGenericArgument val2,
                               QGenericArgument val3, QGenericArgument val4, QGenericArgument val5,
                               QGenericArgument val6, QGenericArgument val7, QGenericArgument val8,
                               QGenericArgument val9)
{
    using Real = bool (*)(QObject*, const char*, Qt::ConnectionType, QGenericReturnArgument, QGenericArgument,
                          QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument,
                          QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument);
    static const auto real = qtFunction<Real>("_ZN11QMetaObject12invokeMethodEP7QObjectPKcN2Qt14ConnectionTypeE22"
                                              "QGenericReturnArgument16QGenericArgumentS7_S7_S7_S7_S7_S7_S7_S7_S7_");
    release();
    return real(object, member, type, ret, val0, val1, val2, val3, val4, val5, val6, val7, val8, val9);
}

QMetaObject::Connection QObject::connectImpl(const QObject* sender, void** signal, const QObject* receiver, void** slotPtr,
                                             QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type, const int* types,
                                             const QMetaObject* senderMetaObject)
{
    using Real = QMetaObject::Connection (*)(const QObject*, void**, const QObject*, void**, QtPrivate::QSlotObjectBase*,
                                             Qt::ConnectionType, const int*, const QMetaObject*);
    static const auto real = qtFunction<Real>(
        "_ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject");
    auto* ordered = slot ? new OrderedSlotObject(slot) : nullptr;
    release();
    return real(sender, signal, receiver, slotPtr, ordered, type, types, senderMetaObject);
}

// A single-shot timer with a function runs it in its context object's thread, through Qt's own
// timer object handed to that thread.
void QTimer::singleShotImpl(int msec, Qt::TimerType timerType, const QObject* receiver, QtPrivate::QSlotObjectBase* slotObj)
{
    static const auto real = qtFunction<void (*)(int, Qt::TimerType, const QObject*, QtPrivate::QSlotObjectBase*)>(
        "_ZN6QTimer14singleShotImplEiN2Qt9TimerTypeEPK7QObjectPN9QtPrivate15QSlotObjectBaseE");
    auto* ordered = slotObj ? new OrderedSlotObject(slotObj) : nullptr;
    release();
    real(msec, timerType, receiver, ordered);
}

void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    static const auto real = qtFunction<void (*)(QObject*, QEvent*, int)>("_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    release();
    real(receiver, event, priority);
}

void QObject::deleteLater()
{
    static const auto real = qtFunction<void (*)(QObject*)>("_ZN7QObject11deleteLaterEv");
    release();
    real(this);
}

// Futures and threads.

void QFutureInterfaceBase::reportFinished()
{
    static const auto real = qtFunction<void (*)(QFutureInterfaceBase*)>("_ZN20QFutureInterfaceBase14reportFinishedEv");
    release();
    real(this);
}

void QFutureInterfaceBase::waitForFinished()
{
    static const auto real = qtFunction<void (*)(QFutureInterfaceBase*)>("_ZN20QFutureInterfaceBase15waitForFinishedEv");
    real(this);
    if (isFinished())
        acquire();
}

bool QFutureInterfaceBase::isFinished() const
{
    static const auto real = qtFunction<bool (*)(const QFutureInterfaceBase*)>("_ZNK20QFutureInterfaceBase10isFinishedEv");
    const bool finished = real(this);
    if (finished)
        acquire();
    return finished;
}

namespace {

// A pool thread that finishes one runnable takes the next from the queue inside Qt: the
// runnable starts after what its starter did before starting it.
class OrderedRunnable : public QRunnable
{
public:
    explicit OrderedRunnable(QRunnable* runnable)
        : m_runnable(runnable)
    {
        setAutoDelete(true);
    }

    void run() override
    {
        acquire();
        const bool autoDelete = m_runnable->autoDelete();
        m_runnable->run();
        if (autoDelete)
            delete m_runnable;
    }

private:
    QRunnable* m_runnable;
};

} // namespace

void QThreadPool::start(QRunnable* runnable, int priority)
{
    static const auto real = qtFunction<void (*)(QThreadPool*, QRunnable*, int)>("_ZN11QThreadPool5startEP9QRunnablei");
    QRunnable* ordered = runnable ? new OrderedRunnable(runnable) : nullptr;
    release();
    real(this, ordered, priority);
}

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    // Qt would wrap the function in a runnable of its own after the mark.
    start(QRunnable::create(std::move(functionToRun)), priority);
}

void QThread::start(Priority priority)
{
    static const auto real = qtFunction<void (*)(QThread*, Priority)>("_ZN7QThread5startENS_8PriorityE");
    markThreadEnd(this);
    real(this, priority);
}

// What a thread's owner did before asking it to end comes before the thread's ending steps.
void QThread::quit()
{
    static const auto real = qtFunction<void (*)(QThread*)>("_ZN7QThread4quitEv");
    release();
    real(this);
}

void QThread::exit(int returnCode)
{
    static const auto real = qtFunction<void (*)(QThread*, int)>("_ZN7QThread4exitEi");
    release();
    real(this, returnCode);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    static const auto real = qtFunction<bool (*)(QThread*, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool ended = real(this, deadline);
    if (ended)
        acquire();
    return ended;
}

bool QThread::wait(unsigned long time)
{
    static const auto real = qtFunction<bool (*)(QThread*, unsigned long)>("_ZN7QThread4waitEm");
    const bool ended = real(this, time);
    if (ended)
        acquire();
    return ended;
}

bool QThread::isFinished() const
{
    static const auto real = qtFunction<bool (*)(const QThread*)>("_ZNK7QThread10isFinishedEv");
    const bool finished = real(this);
    if (finished)
        acquire();
    return finished;
}
