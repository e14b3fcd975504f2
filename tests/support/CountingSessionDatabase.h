/*
 * Wraps a session database so that a test can see which loads were issued. Both load calls note
 * their text under a mutex and then forward to the inner database, whose future they return.
 * Writes, observer registration and allStored() go straight through without a note. A test
 * typically calls clearLoads(), runs the code in question and compares loads().
 */
#pragma once

#include "database/sqlite/ISessionDatabase.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstddef>
#include <string>
#include <vector>

// Passes every call on to a real session database and keeps the text of each load, from
// whichever thread it came; a prepared load's text with its values in place of their names.
class CountingSessionDatabase : public Kestrune::Database::ISessionDatabase
{
public:
    // The inner database is not owned and is used without a null check, so it must be valid and
    // outlive this object.
    explicit CountingSessionDatabase(Kestrune::Database::ISessionDatabase* inner)
        : m_inner(inner)
    {
    }

    std::future<void> load(const std::string& sql, std::function<void(const Kestrune::Database::SqLiteRow&)> onRow,
                           std::function<void()> onDone) override
    {
        {
            // The lock ends with this block, before the forwarding call. QMutex is not recursive
            // by default, so holding it longer would deadlock if a callback run inside the inner
            // load called loads() or started another load.
            QMutexLocker lock(&m_mutex);
            m_loads.push_back(sql);
        }
        return m_inner->load(sql, std::move(onRow), std::move(onDone));
    }

    std::future<void> loadPrepared(const std::string& sql, Kestrune::Database::SqlQueryParameters parameters,
                                   std::function<void(const Kestrune::Database::SqLiteRow&)> onRow,
                                   std::function<void()> onDone,
                                   std::shared_ptr<const std::atomic<bool>> givenUp) override
    {
        std::string text = sql;
        for (const auto& value : parameters.values()) {
            const std::string shown = value.second.toString().toStdString();
            // Searching resumes behind the inserted value, so a value that contains its own name
            // is not replaced again. With name ":id" and value "7", "a = :id OR b = :id" is hit at
            // 4, searched on from 5, hit at 13 and ends as "a = 7 OR b = 7".
            for (std::size_t at = text.find(value.first); at != std::string::npos;
                 at = text.find(value.first, at + shown.size()))
                text.replace(at, value.first.size(), shown);
        }
        {
            QMutexLocker lock(&m_mutex);
            m_loads.push_back(text);
        }
        // The inner database gets the original text and parameters; the filled-in text serves the
        // record only.
        return m_inner->loadPrepared(sql, std::move(parameters), std::move(onRow), std::move(onDone), std::move(givenUp));
    }

    void execute(Kestrune::Database::QueryId id, Kestrune::Database::SqlQueryParameters&& parameters) override
    {
        m_inner->execute(id, std::move(parameters));
    }

    void executeText(const std::string& sql, Kestrune::Database::SqlQueryParameters&& parameters) override
    {
        m_inner->executeText(sql, std::move(parameters));
    }

    void registerObserver(Kestrune::Database::IDatabaseObserver* observer) override
    {
        m_inner->registerObserver(observer);
    }

    bool allStored() const override { return m_inner->allStored(); }

    std::vector<std::string> loads() const
    {
        // Returns a copy made under the lock, so later loads do not change what the caller holds.
        QMutexLocker lock(&m_mutex);
        return m_loads;
    }

    void clearLoads()
    {
        QMutexLocker lock(&m_mutex);
        m_loads.clear();
    }

private:
    Kestrune::Database::ISessionDatabase* m_inner;
    // Mutable so that the const loads() can lock it.
    mutable QMutex m_mutex;
    std::vector<std::string> m_loads;
};
