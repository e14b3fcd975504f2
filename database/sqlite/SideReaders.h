#pragma once

#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Kestrune {
namespace Database {

class SqLiteDatabase;
class SqLiteRow;

// Reads of the open session file that run beside the database thread, several at once, each
// on a read-only connection of its own: for reads of a large file whose parts are independent,
// such as a search through every table. A connection is kept for the next read of the same
// file; forget() lets go of them all when the file is closed or another one opened. Every read
// gives up at a stop request, and waits for another client's lock until then.
class SideReaders
{
public:
    // At most this many reads run at once.
    static constexpr int MostReaders = 6;

    SideReaders();
    // Waits for the reads still running.
    ~SideReaders();

    SideReaders(const SideReaders&) = delete;
    SideReaders& operator=(const SideReaders&) = delete;

    // Runs the query on the file at path, calling onRow for each row on the reader's thread,
    // and then fulfils done, or gives it the failure.
    void start(const QString& path, const std::string& sql, std::function<void(const SqLiteRow&)> onRow,
               std::shared_ptr<std::promise<void>> done);
    void forget();

private:
    struct Idle
    {
        quint64 generation;
        QString path;
        std::unique_ptr<SqLiteDatabase> connection;
    };

    std::unique_ptr<SqLiteDatabase> take(const QString& path, quint64 generation);
    void giveBack(std::unique_ptr<SqLiteDatabase> connection, const QString& path, quint64 generation);

    std::atomic<quint64> m_generation{0};
    std::mutex m_idleMutex;
    std::vector<Idle> m_idle;
    // Last, so that it goes first: its end waits for the reads that use the rest.
    QThreadPool m_pool;
};

} // namespace Database
} // namespace Kestrune
