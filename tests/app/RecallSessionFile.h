#pragma once

#include "app/DependencyResolver.h"
#include "core/session/SnapshotManager.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"
#include "engine/manager/EngineManager.h"
#include "engine/manager/IEngine.h"
#include "engine/protocol/DefaultEngineSendBuffer.h"
#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IEngineConnection.h"
#include "tests/database/sqlite/SessionFileFixtures.h"
#include "ui/session/SessionManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Session files for recall and open measurements, written by the program itself, and a
// recording of what a started program sends its engine.
namespace RecallSessionFile {

using Kestrune::Database::SqLiteDatabase;
using Kestrune::Database::SqLiteRow;
using Kestrune::Database::SqLiteStatement;

// Gives every value of one snapshot's rows a new one: a number moves by one, a switch flips
// (unless `flipSwitches` is false). Keys and enumerations (INTEGER columns) keep theirs, so
// every row still loads.
inline void varySnapshot(const QString& path, int snapshotNumber, bool flipSwitches = true)
{
    SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
    std::vector<std::string> tables;
    {
        std::unique_ptr<SqLiteStatement> list =
            file.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (list->step())
            tables.push_back(SqLiteRow(*list).value<std::string>("name"));
    }
    std::string sql = "BEGIN TRANSACTION;";
    for (const std::string& table : tables) {
        std::vector<std::pair<std::string, std::string>> columns;
        bool perSnapshot = false;
        std::unique_ptr<SqLiteStatement> info = file.prepare("PRAGMA table_info(" + table + ")");
        while (info->step()) {
            SqLiteRow row(*info);
            const std::string name = row.value<std::string>("name");
            perSnapshot = perSnapshot || name == "snapshotId";
            columns.emplace_back(name, row.value<std::string>("type"));
        }
        if (!perSnapshot)
            continue;
        std::string changes;
        for (const auto& [name, type] : columns) {
            std::string change;
            if (type == "REAL")
                change = name + " = " + name + " + 1.0";
            else if (type == "BOOLEAN" && flipSwitches)
                change = name + " = 1 - " + name;
            else
                continue;
            changes += (changes.empty() ? "" : ", ") + change;
        }
        if (!changes.empty())
            sql += "UPDATE " + table + " SET " + changes
                   + " WHERE snapshotId = (SELECT id FROM Snapshot WHERE number = " + std::to_string(snapshotNumber)
                   + ");";
    }
    file.execute(sql + "COMMIT;");
}

// With a started root whose working session is loaded: the snapshots up to `snapshots`
// taken from the console as it is, saved as `path`; then the second snapshot changed in
// every value in the file.
inline bool write(DependencyResolver& resolver, QObject* owner, const QString& path, int snapshots)
{
    auto* manager = resolver.resolve<KestruneCore::SnapshotManager>(owner);
    auto* sessions = resolver.resolve<UserInterface::SessionManager>(owner);
    if (!manager || !sessions)
        return false;
    for (int taken = 1; taken < snapshots; ++taken)
        manager->createSnapshot();
    manager->waitForSnapshotLoadToFinish();
    sessions->saveSessionAs(QUrl::fromLocalFile(path));
    varySnapshot(path, 2);
    return true;
}

// The names of a table's columns in the file attached as `schema`.
inline std::vector<std::string> columnsOf(SqLiteDatabase& file, const std::string& schema, const std::string& table)
{
    std::vector<std::string> names;
    std::unique_ptr<SqLiteStatement> info = file.prepare("PRAGMA " + schema + ".table_info(" + table + ")");
    while (info->step())
        names.push_back(SqLiteRow(*info).value<std::string>("name"));
    return names;
}

// The session stored at `source` (newest schema) as version 62 of the program would have
// stored it, written to `target`: that version's tables and columns, filled with the rows
// of every table the two have in common, and the master channel at the number it had then
// (17). Tables and columns that came later are left for the migration to add.
inline void writeSchema62(const QString& source, const QString& target)
{
    SqLiteDatabase file(target, SqLiteDatabase::OpenMode::ReadWriteCreate);
    file.execute(SessionFileFixtures::kBaseline84Schema);
    file.execute(SessionFileFixtures::kBaseline62Changes);
    {
        std::unique_ptr<SqLiteStatement> attach = file.prepare("ATTACH DATABASE :path AS stored");
        attach->bind(":path", QVariant(source));
        attach->step();
    }
    std::vector<std::string> tables;
    {
        std::unique_ptr<SqLiteStatement> list =
            file.prepare("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name");
        while (list->step())
            tables.push_back(SqLiteRow(*list).value<std::string>("name"));
    }
    const auto has = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    const std::string oldMaster = "17";
    const std::string master = "25";
    std::string sql = "BEGIN TRANSACTION;";
    for (const std::string& table : tables) {
        const std::vector<std::string> stored = columnsOf(file, "stored", table);
        const std::vector<std::string> columns = columnsOf(file, "main", table);
        std::string common;
        for (const std::string& column : columns) {
            if (has(stored, column.c_str()))
                common += (common.empty() ? "" : ", ") + column;
        }
        if (common.empty())
            continue;
        sql += "INSERT INTO main." + table + " (" + common + ") SELECT " + common + " FROM stored." + table + ";";
        std::pair<std::string, std::string> channel;
        if (table == "Channel")
            channel = {"channelNumber", "type"};
        else if (table == "Session")
            channel = {"masterFaderChannelNumber", "masterFaderChannelType"};
        else if (has(columns, "channelNumber") && has(columns, "channelType"))
            channel = {"channelNumber", "channelType"};
        if (!channel.first.empty())
            sql += "UPDATE main." + table + " SET " + channel.first + " = " + oldMaster + " WHERE " + channel.first
                   + " = " + master + " AND " + channel.second + " = 3;";
    }
    // The master's own panner names the master as its parent too.
    sql += "UPDATE main.Pan SET parentId = " + oldMaster + " WHERE parentId = " + master
           + " AND channelType = 3 AND panType = 0;";
    file.execute(sql + "COMMIT; DETACH DATABASE stored;");
    SessionFileFixtures::setVersion(file, 62);
}

// Opens a session file as the program's open command does, to the end of its load.
inline void open(UserInterface::SessionManager* sessions, const QString& path)
{
    sessions->loadSessionFrom(QUrl::fromLocalFile(path));
    QMetaObject::invokeMethod(sessions, "startSessionLoading");
}

// Delivers what reaches the calling thread for `ms` milliseconds.
inline void settle(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// An engine link that keeps every batch written to it; written in the engine thread, read
// from the test's. It keeps copies of its own: the send buffer writes its next batch into the
// same block once no one else holds it, and Qt's check of that is no ordering across threads.
class LockedRecording : public Kestrune::Engine::IEngineConnection
{
public:
    void write(const QByteArray& data) override
    {
        const QByteArray copy(data.constData(), data.size());
        QMutexLocker locker(&m_mutex);
        m_batches << copy;
    }

    QByteArrayList take()
    {
        QMutexLocker locker(&m_mutex);
        return std::exchange(m_batches, {});
    }

private:
    QMutex m_mutex;
    QByteArrayList m_batches;
};

// The engine manager of a started root, reached in its own thread.
class EngineTap
{
public:
    explicit EngineTap(DependencyResolver& resolver)
        : m_engine(resolver.resolve<Kestrune::Core::IEngine>())
        , m_manager(m_engine ? dynamic_cast<EMS::EngineManager*>(m_engine->engineManager()) : nullptr)
    {
    }

    bool isValid() const { return m_manager != nullptr; }

    // Runs `work` in the engine thread and returns when it is done; everything queued to
    // the engine thread before it has been handled by then.
    template<typename Work>
    void inEngineThread(Work work)
    {
        QMetaObject::invokeMethod(m_manager, work, Qt::BlockingQueuedConnection);
    }

    // Holds the engine's sends back; what arrives meanwhile waits in the messenger.
    void hold()
    {
        inEngineThread([this] { m_manager->stopEngineMessaging(); });
    }

    // From now on every batch goes to a fresh recording, numbered from the start, and the
    // sends are released.
    std::shared_ptr<LockedRecording> recordAndRelease()
    {
        auto recording = std::make_shared<LockedRecording>();
        inEngineThread([this, recording] {
            m_manager->installSendBuffer([recording](const std::shared_ptr<Kestrune::Engine::IEngineConnection>&) {
                return std::make_shared<Kestrune::Engine::DefaultEngineSendBuffer>(recording);
            });
            m_manager->startEngineMessaging();
        });
        return recording;
    }

private:
    std::shared_ptr<Kestrune::Core::IEngine> m_engine;
    EMS::EngineManager* m_manager;
};

// The engine's own polls (status, sample rates, keep-alive) run on timers of their own and
// are no part of what a change of the console sends.
inline bool isPoll(const EMS::EngineMessage& message)
{
    const auto header = message.header();
    if (header.module() != EMS::EngineMessage::System)
        return false;
    const quint8 parameter = header.parameter();
    return parameter == EMS::EngineMessage::KeepAlive || parameter == EMS::EngineMessage::SampleRate
           || parameter == EMS::EngineMessage::StatusBlock;
}

} // namespace RecallSessionFile
