// The crash test's child process: opens the working file in $HOME through the database
// worker and writes snapshots into it without end, until the test kills it. After each
// run of statements it waits for a load, which runs only once every statement handed in
// before it is committed, and then prints "done <id>": every snapshot up to that id is
// in the file from then on.
#include "database/sqlite/IDatabaseObserver.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlQueryParameters.h"
#include "database/sqlite/SqlWorker.h"

#include <QCoreApplication>
#include <QString>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <random>
#include <string>
#include <thread>

using namespace Kestrune::Database;

namespace {

// Statements per run vary beyond one transaction's worth, so a kill may meet a batch at
// any point.
constexpr int kLongestRun = 700;
constexpr int kLongestNote = 400;
// A pause between runs keeps the file from growing faster than the test can check it.
constexpr std::chrono::milliseconds kPause(2);

class SnapshotWriter : public IDatabaseObserver
{
public:
    std::atomic<quint64> insert{0};
    std::atomic<quint64> rename{0};

    void databaseOpen(IQueryRepository* queries) override
    {
        insert = queries->registerQuery(QueryType::Insert, "INSERT INTO Snapshot (id, number, name, note) "
                                                           "VALUES (:id, :number, :name, :note)")
                     .value();
        rename = queries->registerQuery(QueryType::Update, "UPDATE Snapshot SET name = :name WHERE id = :id").value();
    }

    void databaseClosed() override {}
};

void say(const std::string& line)
{
    const std::string text = line + "\n";
    // Unbuffered, so that what was said before the kill reaches the parent.
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0)
        ::_exit(4);
}

unsigned long long largestId(SqlWorker& worker)
{
    unsigned long long largest = 0;
    worker.load("SELECT ifnull(max(id), 0) AS v FROM Snapshot",
                [&largest](const SqLiteRow& row) { largest = row.value<unsigned long long>("v"); }, [] {})
        .get();
    return largest;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    SqlWorker worker(false);
    SnapshotWriter writer;
    worker.registerObserver(&writer);
    worker.start();
    try {
        worker.open(false).get();
        say("ready");
        std::mt19937 random(static_cast<unsigned>(::getpid()));
        std::uniform_int_distribution<int> runLength(1, kLongestRun);
        std::uniform_int_distribution<int> noteLength(0, kLongestNote);
        unsigned long long next = largestId(worker) + 1;
        for (;;) {
            const int count = runLength(random);
            for (int i = 0; i < count; ++i, ++next) {
                SqlQueryParameters values(next, 4);
                values.bind<unsigned long long>(":id", next);
                values.bind<int>(":number", int(next % 65536));
                values.bind<QString>(":name", QStringLiteral("Snapshot %1").arg(next));
                values.bind<QString>(":note", QString(noteLength(random), QLatin1Char('n')));
                worker.execute(QueryId(writer.insert), std::move(values));
                if (i % 7 == 0) {
                    SqlQueryParameters renamed(next, 2);
                    renamed.bind<QString>(":name", QStringLiteral("Renamed %1").arg(next));
                    renamed.bind<unsigned long long>(":id", next);
                    worker.execute(QueryId(writer.rename), std::move(renamed));
                }
            }
            largestId(worker);
            say("done " + std::to_string(next - 1));
            std::this_thread::sleep_for(kPause);
        }
    } catch (const std::exception& error) {
        say(std::string("failed ") + error.what());
        worker.stop();
        worker.wait();
        return 3;
    }
}
