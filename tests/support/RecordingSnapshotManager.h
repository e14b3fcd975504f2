/*
 * Stands in for the snapshot manager with a plain name list and a log of calls. Only a load by
 * number and a rename change the state; the other noted operations leave both the names and the
 * current number as they were. The mutex covers the log alone, so names and current must not be
 * changed in one thread while another uses them.
 */
#pragma once

#include "core/session/ISnapshotManager.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>

#include <vector>

// A snapshot list of names (snapshot n is names[n - 1]) with a current number; every
// operation that changes something is noted, with the thread it ran in, and acts on the
// list the way the real manager does for the cases the tests need.
class RecordingSnapshotManager : public KestruneCore::ISnapshotManager
{
public:
    struct Call
    {
        QString text;
        QThread* thread;
    };

    quint16 snapshotCount() const override { return static_cast<quint16>(names.size()); }
    quint16 currentSnapshotNumber() const override { return current; }
    QString getSnapshotNameForNumber(quint16 number) const override
    {
        // Numbers start at 1: with two names, 1 and 2 give a name, while 0 and 3 give an empty
        // string.
        return number >= 1 && number <= names.size() ? names.at(number - 1) : QString();
    }
    void loadSnapshot(quint16 number) override
    {
        // Noted before the range check, so a load of a number that doesn't exist still shows in
        // the log while current keeps its value.
        note(QStringLiteral("loadSnapshot(%1)").arg(number));
        if (number >= 1 && number <= names.size())
            current = number;
    }
    void loadNextSnapshot() override { note(QStringLiteral("loadNextSnapshot()")); }
    void loadPreviousSnapshot() override { note(QStringLiteral("loadPreviousSnapshot()")); }
    void updateSnapshot(quint16 number) override { note(QStringLiteral("updateSnapshot(%1)").arg(number)); }
    void deleteSnapshot(quint16 number) override { note(QStringLiteral("deleteSnapshot(%1)").arg(number)); }
    void renameSnapshot(quint16 number, const QString& name) override
    {
        note(QStringLiteral("renameSnapshot(%1, %2)").arg(number).arg(name));
        if (number >= 1 && number <= names.size())
            names[number - 1] = name;
    }
    int createSnapshot(int afterNumber) override
    {
        note(QStringLiteral("createSnapshot(%1)").arg(afterNumber));
        // No name is added, and callers get -1 instead of a new number.
        return -1;
    }
    void undoSnapshotLoad() override { note(QStringLiteral("undoSnapshotLoad()")); }
    void loadSnapshot(quint16 number, bool, const std::shared_ptr<Kestrune::Core::SessionLoadContext>&) override
    {
        // Goes through the plain load, so both overloads leave the same text; the flag and the
        // context are not noted.
        loadSnapshot(number);
    }
    void clearForSessionLoad() override {}
    void addRepository(const std::shared_ptr<KestruneCore::ISnapshotAwareRepository>&) override {}
    void registerLoadObserver(const std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>&) override {}
    void waitForSnapshotLoadToFinish() override {}

    std::vector<Call> calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

    QStringList names;
    // 0 matches no name, so nothing counts as current until a load or the test sets it.
    quint16 current = 0;

private:
    void note(const QString& text)
    {
        QMutexLocker lock(&m_mutex);
        m_calls.push_back({text, QThread::currentThread()});
    }

    mutable QMutex m_mutex;
    std::vector<Call> m_calls;
};
