#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <map>
#include <thread>
#include <vector>

namespace Kestrune::Common {
class SeparateAction;
} // namespace Kestrune::Common

namespace KestruneCore {

class ISnapshotAwareRepository;

// Writes a confirmed multi-snapshot edit into the members whose records were not in memory
// while it ran, off the window's thread: one snapshot after another is read, takes the
// edit's values, is saved and let go, the next one read meanwhile, so that memory holds two
// members' records at most however many there are. The whole store runs inside the edit's
// separate action, so that the file takes every member or none, while what is done on the
// console meanwhile goes as it would without the store. Progress and each stored member are
// told in the store's own thread, and the action ends there, once each member stored has been
// told: what is written when a member is told (its snapshot's own row) is a part of the action
// too. A store stopped before its end drops the action: no member keeps the edit.
class MultiEditStore : public QObject
{
    Q_OBJECT

public:
    struct Member
    {
        unsigned long long snapshotId = 0;
        int number = 0;
    };
    using Writes = std::function<void(unsigned long long snapshotId)>;
    // What puts back the saved values that saves within the action moved.
    using Undos = std::vector<std::function<void()>>;

    explicit MultiEditStore(QObject* parent = nullptr);
    // Stops between two members and waits.
    ~MultiEditStore() override;

    // Starts writing the members; a store still running is stopped and waited for first.
    // heldSaves puts back the saves of the members held in memory, made within the action
    // before the store began.
    void start(std::vector<Member> members, Writes writes,
               std::vector<std::shared_ptr<ISnapshotAwareRepository>> repositories,
               std::shared_ptr<Kestrune::Common::SeparateAction> action, Undos heldSaves = {});
    // Stops between two members and waits for the thread. A store that had not written every
    // member by then drops its action, and none of them is told: the file takes none of the
    // edit. The members still in memory get their saved values of before the action back, and
    // those of their rows that were written again since (a control moved meanwhile on the
    // console) are handed in again with them. One that had written every member is told and
    // ends its action.
    void stop();

    // The snapshots whose records the store must not let go once written: the one on the
    // console and the one a recall is about to set. Any thread; once it returns, none of them
    // is let go by the store.
    void keepInMemory(std::vector<unsigned long long> snapshotIds);
    // Called once a snapshot's records have been read, before anything uses them, from any
    // thread. A member the store has written and let go is read again from the file, which
    // holds the edit only once the store ends: its records take the edit again, within the
    // store's action, as the store gave it to them.
    void editAgainIfLetGo(unsigned long long snapshotId);

    bool running() const { return m_running; }
    int stored() const { return m_stored; }
    int total() const { return m_total; }

signals:
    void progressChanged();
    // A member whose records now hold the edit, saved.
    void memberStored(unsigned long long snapshotId, int number);
    // The last member is written and the action has ended; stored of total were written
    // (a member whose records could not be read is left as it was, with a log line).
    void finished(int stored, int total);

private:
    void run(const std::vector<Member>& members, const Writes& writes,
             const std::vector<std::shared_ptr<ISnapshotAwareRepository>>& repositories);
    void join();
    // Once the store has ended, nothing is edited again; answers what puts the saves back.
    Undos forgetLetGo();
    // Tells the members stored since the last time, in the store's own thread.
    void tellStored();
    // A member written is let go unless it is to stay in memory; then what puts its save back
    // is kept.
    void letGo(const std::vector<std::shared_ptr<ISnapshotAwareRepository>>& repositories, const Member& member,
               Undos saves);

    std::thread m_thread;
    std::mutex m_keptMutex;
    std::vector<unsigned long long> m_kept;
    // Members written and let go while the store runs, and what it takes to edit them again;
    // under the same lock.
    std::map<unsigned long long, Member> m_letGo;
    Writes m_editWrites;
    std::vector<std::shared_ptr<ISnapshotAwareRepository>> m_editRepositories;
    std::shared_ptr<Kestrune::Common::SeparateAction> m_editAction;
    // What puts back the saves within the action of the members in memory.
    Undos m_undos;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::shared_ptr<Kestrune::Common::SeparateAction> m_action;
    // Set by the thread once every member is written.
    std::atomic<bool> m_complete{false};
    // Stored by the thread, not told yet.
    std::mutex m_storedMutex;
    std::vector<Member> m_storedMembers;
    // Each start and stop begins a new one: what a stopped store left queued is not told.
    quint64 m_generation = 0;
    bool m_running = false;
    int m_stored = 0;
    int m_total = 0;
};

} // namespace KestruneCore
