// Fuzz target: bytes chosen by the user as a session file. The schema check answers, the
// worker opens the file, and whatever the bytes are, the working file is either replaced by
// a whole file at the newest version or left exactly as it was (its bytes are compared
// after every failed open) and opens again (tried after every few). The check and the open
// agree on every file.
#include "fuzz/FuzzEnvironment.h"

#include "database/sqlite/SchemaMigrator.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlWorker.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>

using Kestrune::Database::SchemaMigrator;
using Kestrune::Database::SqLiteRow;
using Kestrune::Database::SqlWorker;

namespace {

constexpr std::chrono::seconds kJobBound(60);
constexpr int kRecheckAfterFailedOpens = 16;

// A worker of its own in a temporary home, with a clean working file, for the whole run;
// home and chosen file in memory where the system allows.
struct Session
{
    QTemporaryDir home{FuzzEnvironment::scratchTemplate()};
    QTemporaryDir chosen{FuzzEnvironment::scratchTemplate()};
    std::unique_ptr<SqlWorker> worker;
    // Failed opens since the working file was last opened and checked.
    int failedOpensSinceCheck = 0;

    Session()
    {
        if (!home.isValid() || !chosen.isValid())
            FuzzEnvironment::fail("no temporary directory");
        // The worker finds its working file below HOME, on every call.
        qputenv("HOME", QFile::encodeName(home.path()));
        worker = std::make_unique<SqlWorker>(false);
        worker->start();
        if (!succeeded(worker->open(true)))
            FuzzEnvironment::fail("a clean session does not open");
    }

    ~Session()
    {
        worker->stop();
        worker->wait();
    }

    static bool succeeded(std::future<void> job)
    {
        if (job.wait_for(kJobBound) != std::future_status::ready)
            FuzzEnvironment::fail("a session-file job did not end");
        try {
            job.get();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // Every input ends with the working file closed, as a failed open leaves it, so that its
    // allocations balance and libFuzzer need not scan the heap for leaks after it. Asking
    // for a file that does not exist closes it and fails.
    void closeWorkingFile()
    {
        const QString missing = QDir(chosen.path()).filePath(QStringLiteral("missing.session"));
        if (succeeded(worker->open(missing.toStdString())))
            FuzzEnvironment::fail("a file that does not exist was opened");
    }

    std::string readOne(const std::string& sql)
    {
        auto value = std::make_shared<std::string>();
        if (!succeeded(worker->load(sql, [value](const SqLiteRow& row) { *value = row.value<std::string>("v"); }, [] {})))
            FuzzEnvironment::fail("the open working file cannot be read");
        return *value;
    }
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::prepare();
    static Session session;

    const QString path = QDir(session.chosen.path()).filePath(QStringLiteral("chosen.session"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            FuzzEnvironment::fail("the chosen file cannot be written");
    }
    // Nothing writes to the working file while no observer is registered, so its bytes
    // change only when the chosen file takes its place.
    const QString working = SqlWorker::workingFilePath();
    const QByteArray before = contents(working);

    const int answer = session.worker->checkSessionSchema(QUrl::fromLocalFile(path));
    const bool opened = Session::succeeded(session.worker->open(path.toStdString()));
    if ((answer == 0) != opened)
        FuzzEnvironment::fail(opened ? "a file the check refused was opened" : "a file the check passed did not open");

    if (!opened && contents(working) != before)
        FuzzEnvironment::fail("a failed open changed the working file");
    // A working file whose bytes a failed open left as they were opened and passed these
    // checks when it last changed: reopening and checking it again after every failed open
    // cost about a third of the run, so it is done after every few only.
    if (opened || ++session.failedOpensSinceCheck >= kRecheckAfterFailedOpens) {
        if (!opened && !Session::succeeded(session.worker->open(false)))
            FuzzEnvironment::fail("the working file no longer opens after a failed open");
        if (session.readOne("SELECT quick_check AS v FROM pragma_quick_check") != "ok")
            FuzzEnvironment::fail("the working file is damaged");
        if (session.readOne("SELECT user_version AS v FROM pragma_user_version")
            != std::to_string(SchemaMigrator::newestVersion))
            FuzzEnvironment::fail("the working file is not at the newest version");
        session.failedOpensSinceCheck = 0;
        session.closeWorkingFile();
    }
    QFile::remove(path);
    return 0;
}
