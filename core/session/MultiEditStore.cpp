#include "core/session/MultiEditStore.h"

#include "common/SeparateAction.h"
#include "core/loading/ISnapshotAwareRepository.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <exception>
#include <future>
#include <iterator>
#include <optional>
#include <utility>

namespace KestruneCore {

namespace {
// How often a wait for a read looks at the stop.
constexpr std::chrono::milliseconds ReadWaitSlice(20);
} // namespace

MultiEditStore::MultiEditStore(QObject* parent)
    : QObject(parent)
{
}

MultiEditStore::~MultiEditStore()
{
    stop();
}

void MultiEditStore::start(std::vector<Member> members, Writes writes,
                           std::vector<std::shared_ptr<ISnapshotAwareRepository>> repositories,
                           std::shared_ptr<Kestrune::Common::SeparateAction> action, Undos heldSaves)
{
    stop();
    ++m_generation;
    m_complete.store(false);
    m_running = true;
    m_stored = 0;
    m_total = static_cast<int>(members.size());
    {
        std::lock_guard<std::mutex> guard(m_storedMutex);
        m_storedMembers.clear();
    }
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_action = std::move(action);
    {
        std::lock_guard<std::mutex> guard(m_keptMutex);
        m_letGo.clear();
        m_editWrites = writes;
        m_editRepositories = repositories;
        m_editAction = m_action;
        m_undos = std::move(heldSaves);
    }
    emit progressChanged();
    m_thread = std::thread([this, members = std::move(members), writes = std::move(writes),
                            repositories = std::move(repositories)]() mutable { run(members, writes, repositories); });
}

void MultiEditStore::stop()
{
    if (m_stop)
        m_stop->store(true);
    join();
    const Undos saves = forgetLetGo();
    if (m_action) {
        if (m_complete.load()) {
            // Every member is written: they are told within the action, which then ends.
            tellStored();
        } else {
            // Stopped half way: the file takes no member.
            m_action->drop();
            {
                std::lock_guard<std::mutex> guard(m_storedMutex);
                m_storedMembers.clear();
            }
            // A record saved within the action and written again outside it since (a control
            // moved meanwhile) would carry the edit as its saved value into the file: the
            // records in memory get their saved values of before back, handed in after the drop.
            for (const std::function<void()>& undo : saves)
                undo();
        }
    }
    m_action.reset();
    ++m_generation;
    if (m_running) {
        m_running = false;
        emit progressChanged();
    }
}

void MultiEditStore::keepInMemory(std::vector<unsigned long long> snapshotIds)
{
    std::lock_guard<std::mutex> guard(m_keptMutex);
    m_kept = std::move(snapshotIds);
}

void MultiEditStore::letGo(const std::vector<std::shared_ptr<ISnapshotAwareRepository>>& repositories,
                           const Member& member, Undos saves)
{
    const unsigned long long snapshotId = member.snapshotId;
    // Under the lock, so that a recall asked for meanwhile finds the records either kept or
    // gone, never going while it binds them.
    std::lock_guard<std::mutex> guard(m_keptMutex);
    if (std::find(m_kept.begin(), m_kept.end(), snapshotId) != m_kept.end()) {
        m_undos.insert(m_undos.end(), std::make_move_iterator(saves.begin()), std::make_move_iterator(saves.end()));
        return;
    }
    // They hold the records: gone first, so that the records can go. Read again, the member
    // comes from the file, where the drop of the action leaves it as it was.
    saves.clear();
    for (const auto& repository : repositories)
        repository->releaseSavedSnapshotData(snapshotId);
    m_letGo.emplace(snapshotId, member);
}

void MultiEditStore::editAgainIfLetGo(unsigned long long snapshotId)
{
    Member member;
    Writes writes;
    std::vector<std::shared_ptr<ISnapshotAwareRepository>> repositories;
    std::shared_ptr<Kestrune::Common::SeparateAction> action;
    {
        std::lock_guard<std::mutex> guard(m_keptMutex);
        const auto found = m_letGo.find(snapshotId);
        if (found == m_letGo.end() || !m_editAction)
            return;
        member = found->second;
        m_letGo.erase(found);
        writes = m_editWrites;
        repositories = m_editRepositories;
        // Held until the member is edited again: the action cannot end in between.
        action = m_editAction;
    }
    Undos saves;
    {
        const Kestrune::Common::SeparateAction::Bound bound(action.get());
        if (writes)
            writes(snapshotId);
        for (const auto& repository : repositories) {
            if (std::function<void()> undo = repository->saveSnapshotDataUndoably(snapshotId))
                saves.push_back(std::move(undo));
        }
    }
    {
        std::lock_guard<std::mutex> guard(m_keptMutex);
        m_undos.insert(m_undos.end(), std::make_move_iterator(saves.begin()), std::make_move_iterator(saves.end()));
    }
    // Told again, within the action: its snapshot is saved, unmarked, as the store left it.
    std::lock_guard<std::mutex> guard(m_storedMutex);
    m_storedMembers.push_back(member);
}

MultiEditStore::Undos MultiEditStore::forgetLetGo()
{
    std::lock_guard<std::mutex> guard(m_keptMutex);
    m_letGo.clear();
    m_editWrites = nullptr;
    m_editRepositories.clear();
    m_editAction.reset();
    return std::exchange(m_undos, {});
}

void MultiEditStore::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void MultiEditStore::tellStored()
{
    std::vector<Member> stored;
    {
        std::lock_guard<std::mutex> guard(m_storedMutex);
        stored.swap(m_storedMembers);
    }
    // What is written for a member told belongs to the store's action.
    const Kestrune::Common::SeparateAction::Bound bound(m_action.get());
    for (const Member& member : stored)
        emit memberStored(member.snapshotId, member.number);
}

void MultiEditStore::run(const std::vector<Member>& members, const Writes& writes,
                         const std::vector<std::shared_ptr<ISnapshotAwareRepository>>& repositories)
{
    const std::shared_ptr<std::atomic<bool>> stopFlag = m_stop;
    QElapsedTimer timer;
    timer.start();
    const QPointer<MultiEditStore> self(this);
    const quint64 generation = m_generation;
    int stored = 0;
    int done = 0;
    // Every statement of this thread belongs to the store's action, until the members are written.
    std::optional<Kestrune::Common::SeparateAction::Bound> bound(std::in_place, m_action.get());
    for (std::size_t index = 0; index < members.size(); ++index) {
        if (stopFlag->load())
            break;
        const Member& member = members[index];
        // All asked for at once; a stop does not wait for a read held up by another program's
        // lock on the file: the read goes on by itself.
        std::vector<std::future<void>> pending;
        QStringList failures;
        for (const auto& repository : repositories) {
            try {
                pending.push_back(repository->loadSnapshotData(member.snapshotId));
            } catch (const std::exception& failure) {
                failures << QString::fromLocal8Bit(failure.what());
            }
        }
        // The next member is read while this one is written: two snapshots in memory at most.
        if (index + 1 < members.size()) {
            for (const auto& repository : repositories)
                repository->readAheadSnapshotData(members[index + 1].snapshotId);
        }
        for (std::future<void>& reading : pending) {
            while (reading.wait_for(ReadWaitSlice) != std::future_status::ready) {
                if (stopFlag->load())
                    break;
            }
            if (stopFlag->load())
                break;
            try {
                reading.get();
            } catch (const std::exception& failure) {
                failures << QString::fromLocal8Bit(failure.what());
            }
        }
        if (stopFlag->load())
            break;
        const bool read = failures.isEmpty();
        if (!read) {
            failures.removeDuplicates();
            qWarning().noquote() << QStringLiteral("Multi-edit: the records of snapshot %1 could not be read, it keeps "
                                                   "its values: %2")
                                        .arg(member.number)
                                        .arg(failures.join(QStringLiteral("; ")));
        }
        if (read) {
            if (writes)
                writes(member.snapshotId);
            Undos saves;
            for (const auto& repository : repositories) {
                if (std::function<void()> undo = repository->saveSnapshotDataUndoably(member.snapshotId))
                    saves.push_back(std::move(undo));
            }
            letGo(repositories, member, std::move(saves));
            ++stored;
            std::lock_guard<std::mutex> guard(m_storedMutex);
            m_storedMembers.push_back(member);
        }
        ++done;
        QMetaObject::invokeMethod(
            this,
            [self, generation, done] {
                if (!self || self->m_generation != generation)
                    return;
                self->m_stored = done;
                self->tellStored();
                emit self->progressChanged();
            },
            Qt::QueuedConnection);
    }
    bound.reset();
    const bool stopped = done < static_cast<int>(members.size());
    if (stopped) {
        qInfo().noquote() << QStringLiteral("Multi-edit: stopped after %1 of %2 snapshots not held in memory, in %3 ms "
                                            "(stopped): no snapshot takes the edit")
                                 .arg(done)
                                 .arg(members.size())
                                 .arg(timer.elapsed());
        return;
    }
    m_complete.store(true);
    qInfo().noquote() << QStringLiteral("Multi-edit: stored %1 of %2 snapshots not held in memory in %3 ms")
                             .arg(stored)
                             .arg(members.size())
                             .arg(timer.elapsed());
    const int total = static_cast<int>(members.size());
    QMetaObject::invokeMethod(
        this,
        [self, generation, stored, total] {
            if (!self || self->m_generation != generation)
                return;
            // Every member is written and told: the action ends.
            self->tellStored();
            (void)self->forgetLetGo();
            self->m_action.reset();
            self->m_running = false;
            emit self->progressChanged();
            emit self->finished(stored, total);
        },
        Qt::QueuedConnection);
}

} // namespace KestruneCore
