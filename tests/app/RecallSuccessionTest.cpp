#include "tests/support/QStringPrinter.h"

#include "core/console/IConsoleState.h"
#include "core/session/ISession.h"
#include "database/sqlite/ISessionDatabase.h"
#include "database/sqlite/SqlWorker.h"
#include "tests/app/RecallSessionFile.h"
#include "tests/app/StartedRootFixture.h"
#include "tests/support/RecordingEngineConnection.h"
#include "ui/layout/Console.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QMetaProperty>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace RecallSessionFile;

// What a recall leaves behind: what the scene's model shows, the last value the engine
// link received per address and what the working file stores.
struct ConsoleImage
{
    std::map<QString, QString> model;
    std::map<quint64, QByteArray> engine;
    std::map<QString, QString> stored;
};

// What differs between two images taken after the same requests (clocks, meters) and is
// left out of the comparisons.
struct Unsteady
{
    std::set<QString> model;
    std::set<quint64> engine;
    std::set<QString> stored;

    Unsteady(const ConsoleImage& one, const ConsoleImage& other)
    {
        collect(one.model, other.model, model);
        collect(one.engine, other.engine, engine);
        collect(one.stored, other.stored, stored);
    }

    // The first differences of `actual` from `expected`, empty when there are none.
    std::string differences(const ConsoleImage& expected, const ConsoleImage& actual) const
    {
        std::string text;
        int count = 0;
        const auto note = [&](const std::string& line) {
            if (count++ < 12)
                text += "\n  " + line;
        };
        compare(expected.model, actual.model, model, [&](const QString& key, const QString* was, const QString* is) {
            note("model " + key.toStdString() + ": " + (was ? was->toStdString() : "<none>") + " -> "
                 + (is ? is->toStdString() : "<none>"));
        });
        compare(expected.engine, actual.engine, engine,
                [&](quint64 address, const QByteArray* was, const QByteArray* is) {
                    note("engine " + QByteArray::number(address, 16).toStdString() + ": "
                         + (was ? was->toHex().toStdString() : "<none>") + " -> "
                         + (is ? is->toHex().toStdString() : "<none>"));
                });
        compare(expected.stored, actual.stored, stored, [&](const QString& key, const QString* was, const QString* is) {
            note("stored " + key.toStdString() + ": " + (was ? was->toStdString() : "<none>") + " -> "
                 + (is ? is->toStdString() : "<none>"));
        });
        if (count > 12)
            text += "\n  ... and " + std::to_string(count - 12) + " more";
        return text;
    }

private:
    template <typename Key, typename Value>
    static void collect(const std::map<Key, Value>& one, const std::map<Key, Value>& other, std::set<Key>& keys)
    {
        compare(one, other, {}, [&keys](const Key& key, const Value*, const Value*) { keys.insert(key); });
    }

    template <typename Key, typename Value, typename Report>
    static void compare(const std::map<Key, Value>& expected, const std::map<Key, Value>& actual,
                        const std::set<Key>& skipped, const Report& report)
    {
        for (const auto& [key, value] : expected) {
            if (skipped.count(key))
                continue;
            const auto found = actual.find(key);
            if (found == actual.end())
                report(key, &value, static_cast<const Value*>(nullptr));
            else if (!(found->second == value))
                report(key, &value, &found->second);
        }
        for (const auto& [key, value] : actual) {
            if (!skipped.count(key) && !expected.count(key))
                report(key, static_cast<const Value*>(nullptr), &value);
        }
    }
};

// An empty effect slot holds no parameters: its getters answer 0 and the program stores
// that. Its rows in the given snapshots get back the values snapshot 1 has, as the program
// would have written them, rather than numbers no console shows.
void keepEmptyEffectSlots(const QString& path, const std::vector<int>& snapshotNumbers)
{
    SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
    std::string numbers;
    for (const int number : snapshotNumbers)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
    std::string sql = "BEGIN TRANSACTION;";
    std::unique_ptr<SqLiteStatement> info = file.prepare("PRAGMA table_info(Effect)");
    while (info->step()) {
        const SqLiteRow row(*info);
        if (row.value<std::string>("type") != "REAL")
            continue;
        const std::string column = row.value<std::string>("name");
        sql += "UPDATE Effect SET " + column + " = (SELECT first." + column
               + " FROM Effect first WHERE first.effectNumber = Effect.effectNumber AND first.snapshotId = "
                 "(SELECT id FROM Snapshot WHERE number = 1)) WHERE effectType = 0 AND snapshotId IN "
                 "(SELECT id FROM Snapshot WHERE number IN ("
               + numbers + "));";
    }
    file.execute(sql + "COMMIT;");
}

class RecallSuccessionTest : public StartedRootFixture
{
protected:
    void SetUp() override
    {
        start();
        sessions = resolver->resolve<UserInterface::SessionManager>(owner.get());
        snapshots = resolver->resolve<KestruneCore::SnapshotManager>(owner.get());
        console = resolver->resolve<UserInterface::Console>(owner.get());
        state = resolver->resolve<KestruneCore::IConsoleState>(owner.get());
        ASSERT_TRUE(sessions && snapshots && console && state);
        sessions->loadAutosaveSession();

        // Snapshots 2 and 3 differ from 1 in every stored value, and from each other in every
        // number.
        path = home.filePath(QStringLiteral("Succession.session"));
        ASSERT_TRUE(write(*resolver, owner.get(), path, 3));
        varySnapshot(path, 3);
        varySnapshot(path, 3, false);
        keepEmptyEffectSlots(path, {2, 3});
        open(sessions, path);
        tap = std::make_unique<EngineTap>(*resolver);
        ASSERT_TRUE(tap->isValid());
        recording = tap->recordAndRelease();
        settleAll();
        // Each snapshot once, so that what a recall leaves in the console beyond its own values
        // (the engine's last value of an address only one snapshot changes, a snapshot's marks)
        // is there in every image.
        for (const int number : {2, 3, 1}) {
            snapshots->loadSnapshot(static_cast<quint16>(number));
            settleAll();
        }
    }

    // As the scene does between requests: its thread goes on delivering what reaches it.
    static void pause(int ms)
    {
        if (ms > 0)
            settle(ms);
        else
            QCoreApplication::processEvents();
    }

    // Until the recall's end has been reported, the scene's thread does not deliver
    // anything; then it delivers one piece of the recall's notices, so that the rest of
    // them, and the recall's end steps behind them, still wait.
    void pauseIntoTheTail()
    {
        QElapsedTimer bound;
        bound.start();
        while (state->snapshotLoading() && bound.elapsed() < 30000)
            QThread::msleep(1);
        QCoreApplication::processEvents();
    }

    // Every request has run to its end, its notices are delivered and the engine link has
    // been quiet for a while.
    void settleAll()
    {
        QElapsedTimer bound;
        bound.start();
        while (state->snapshotLoading() && bound.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        snapshots->waitForSnapshotLoadToFinish();
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 300 && bound.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (drainEngine())
                quiet.restart();
        }
        // What the program's own loop deletes once it is back in it (the list entries a load
        // let go of): no loop runs here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Notes the last value per address of what the engine link received; true when anything
    // but a poll came.
    bool drainEngine()
    {
        bool any = false;
        for (const QByteArray& batch : recording->take()) {
            for (const QByteArray& frame : RecordingEngineConnection::framesOf(batch)) {
                const EMS::EngineMessage message(frame);
                // The meter list is what the scene asks to see metered, gathered and sent on
                // a timer in the order the scene subscribed: not a value of the console.
                if (isPoll(message) || message.header().module() == EMS::EngineMessage::Meters)
                    continue;
                m_engine[quint64(message.header()) & ~quint64(0xFFFF)] = message.data();
                any = true;
            }
        }
        return any;
    }

    // From a lone recall of snapshot 1, the requests, and everything settled.
    ConsoleImage after(const std::function<void()>& requests)
    {
        snapshots->loadSnapshot(1);
        settleAll();
        requests();
        settleAll();
        return image();
    }

    ConsoleImage image()
    {
        ConsoleImage taken;
        QSet<const QObject*> seen;
        describe(console, QStringLiteral("console"), taken.model, seen);
        taken.engine = m_engine;
        taken.stored = storedValues();
        return taken;
    }

    // Every value of every row of the working file, once the statements handed to the
    // database thread so far are written; keyed by table, row id and column.
    std::map<QString, QString> storedValues()
    {
        auto* database = resolver->resolve<Kestrune::Database::ISessionDatabase>(owner.get());
        if (!database)
            return {};
        database->load("SELECT 1", [](const Kestrune::Database::SqLiteRow&) {}, [] {}).get();
        std::map<QString, QString> values;
        SqLiteDatabase file(Kestrune::Database::SqlWorker::workingFilePath(), SqLiteDatabase::OpenMode::ReadOnly);
        std::vector<std::string> tables;
        {
            std::unique_ptr<SqLiteStatement> list =
                file.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
            while (list->step())
                tables.push_back(SqLiteRow(*list).value<std::string>("name"));
        }
        for (const std::string& table : tables) {
            const std::vector<std::string> columns = columnsOf(file, "main", table);
            std::unique_ptr<SqLiteStatement> rows = file.prepare("SELECT rowid AS rowKey, * FROM " + table);
            while (rows->step()) {
                const SqLiteRow row(*rows);
                const QString prefix =
                    QString::fromStdString(table) + QLatin1Char('#') + QString::number(row.value<unsigned long long>("rowKey"));
                for (const std::string& column : columns)
                    values[prefix + QLatin1Char('.') + QString::fromStdString(column)] =
                        QString::fromStdString(row.value<std::string>(column));
            }
        }
        return values;
    }

    // Every readable property of the scene's model, reached from the console through
    // children, object properties and list models.
    static void describe(const QObject* object, const QString& path, std::map<QString, QString>& out,
                         QSet<const QObject*>& seen)
    {
        if (!object || seen.contains(object))
            return;
        seen.insert(object);
        const auto record = [&](const QString& key, const QVariant& value) {
            if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
                describe(value.value<QObject*>(), key, out, seen);
            else if (value.canConvert<QString>())
                out[key] = QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + value.toString();
        };
        const QMetaObject* meta = object->metaObject();
        for (int index = QObject::staticMetaObject.propertyCount(); index < meta->propertyCount(); ++index) {
            const QMetaProperty property = meta->property(index);
            if (property.isReadable())
                record(path + QLatin1Char('.') + QLatin1String(property.name()), property.read(object));
        }
        if (const auto* model = qobject_cast<const QAbstractItemModel*>(object)) {
            const QHash<int, QByteArray> roles = model->roleNames();
            for (int row = 0; row < model->rowCount(); ++row) {
                for (auto role = roles.begin(); role != roles.end(); ++role)
                    record(path + QStringLiteral("[%1].").arg(row) + QLatin1String(role.value()),
                           model->data(model->index(row, 0), role.key()));
            }
        }
        const QObjectList children = object->children();
        for (int index = 0; index < children.size(); ++index)
            describe(children.at(index), path + QStringLiteral("/%1").arg(index), out, seen);
    }

    // The images are exact but for a few values that move by themselves; what a recall
    // writes is among the steady ones.
    static void expectSteadyEnough(const ConsoleImage& image, const Unsteady& unsteady)
    {
        ASSERT_GT(image.model.size(), 1000u);
        ASSERT_GT(image.engine.size(), 500u);
        ASSERT_GT(image.stored.size(), 10000u);
        EXPECT_LT(unsteady.model.size(), image.model.size() / 100) << "model";
        EXPECT_LT(unsteady.engine.size(), image.engine.size() / 100) << "engine";
        EXPECT_LT(unsteady.stored.size(), image.stored.size() / 100) << "stored";
        for (const QString& key : unsteady.model) {
            const QString shown = image.model.count(key) ? image.model.at(key) : QString();
            EXPECT_FALSE(shown.startsWith(QLatin1String("UserInterface::DynamicsProcessor "))
                         || shown.startsWith(QLatin1String("UserInterface::Passband ")))
                << key.toStdString();
        }
    }

    UserInterface::SessionManager* sessions = nullptr;
    KestruneCore::SnapshotManager* snapshots = nullptr;
    UserInterface::Console* console = nullptr;
    KestruneCore::IConsoleState* state = nullptr;
    QString path;
    std::unique_ptr<EngineTap> tap;
    std::shared_ptr<LockedRecording> recording;

private:
    std::map<quint64, QByteArray> m_engine;
};

// The delays between the requests, in milliseconds; -1 asks during the delivery of the
// ended recall's notices and end steps.
const std::vector<int> kDelays{-1, 0, 1, 2, 5, 10, 20, 35, 50, 75, 100, 150, 200};

std::string delayName(int delay)
{
    return delay < 0 ? std::string("during the tail") : std::to_string(delay) + " ms";
}

// A recall asked for while another runs, or while the ended one's notices are delivered,
// leaves the console as a lone recall of the snapshot asked for last.
TEST_F(RecallSuccessionTest, ASecondRecallLeavesTheConsoleAsALoneRecallOfIt)
{
    const ConsoleImage lone = after([this] { snapshots->loadSnapshot(3); });
    const Unsteady unsteady(lone, after([this] { snapshots->loadSnapshot(3); }));
    expectSteadyEnough(lone, unsteady);
    ASSERT_FALSE(unsteady.differences(lone, after([this] { snapshots->loadSnapshot(2); })).empty())
        << "snapshots 2 and 3 differ";

    for (const int delay : kDelays) {
        SCOPED_TRACE(delayName(delay));
        const ConsoleImage succession = after([this, delay] {
            snapshots->loadSnapshot(2);
            delay < 0 ? pauseIntoTheTail() : pause(delay);
            snapshots->loadSnapshot(3);
        });
        const std::string differences = unsteady.differences(lone, succession);
        EXPECT_TRUE(differences.empty()) << differences;
    }
}

TEST_F(RecallSuccessionTest, ThreeRecallsInARowLeaveTheConsoleAsALoneRecallOfTheLast)
{
    const ConsoleImage lone = after([this] { snapshots->loadSnapshot(2); });
    const Unsteady unsteady(lone, after([this] { snapshots->loadSnapshot(2); }));
    expectSteadyEnough(lone, unsteady);
    for (const int delay : kDelays) {
        SCOPED_TRACE(delayName(delay));
        const ConsoleImage succession = after([this, delay] {
            const auto wait = [this, delay] { delay < 0 ? pauseIntoTheTail() : pause(delay); };
            snapshots->loadSnapshot(2);
            wait();
            snapshots->loadSnapshot(3);
            wait();
            snapshots->loadSnapshot(2);
        });
        const std::string differences = unsteady.differences(lone, succession);
        EXPECT_TRUE(differences.empty()) << differences;
    }
}

// A session open asked for while a recall runs is refused, and the recall ends as it would
// alone; asked for once the recall has ended, while its notices and end steps are still
// delivered, it leaves the console as a lone open of the file.
TEST_F(RecallSuccessionTest, ASessionOpenDuringARecallEndsAsTheRecallAloneOrAsALoneOpen)
{
    const auto openFile = [this] {
        open(sessions, path);
        settleAll();
    };
    const ConsoleImage lone = after(openFile);
    const Unsteady unsteady(lone, after(openFile));
    expectSteadyEnough(lone, unsteady);
    const ConsoleImage recalled = after([this] { snapshots->loadSnapshot(2); });
    const Unsteady recallUnsteady(recalled, after([this] { snapshots->loadSnapshot(2); }));

    for (const int delay : kDelays) {
        SCOPED_TRACE(delayName(delay));
        bool refused = false;
        const ConsoleImage succession = after([&] {
            snapshots->loadSnapshot(2);
            delay < 0 ? pauseIntoTheTail() : pause(delay);
            refused = state->snapshotLoading();
            open(sessions, path);
        });
        const std::string differences = refused ? recallUnsteady.differences(recalled, succession)
                                                : unsteady.differences(lone, succession);
        EXPECT_TRUE(differences.empty()) << (refused ? "refused" : "opened") << differences;
    }
}

} // namespace
