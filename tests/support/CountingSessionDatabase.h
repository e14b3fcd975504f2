#pragma once

#include "database/sqlite/ISessionDatabase.h"

#include <QMutex>
#include <QMutexLocker>

#include <string>
#include <vector>

// Passes every call on to a real session database and keeps the text of each load and a
// copy of each queued statement, from whichever thread it came. Load callbacks run where
// the real database runs them, never inside load.
class CountingSessionDatabase : public Kestrune::Database::ISessionDatabase
{
public:
    struct Executed
    {
        Kestrune::Database::QueryId id;
        unsigned long long itemId;
        std::vector<Kestrune::Database::SqlQueryParameters::NamedValue> values;

        QVariant value(const std::string& name) const
        {
            for (const auto& named : values) {
                if (named.first == name)
                    return named.second;
            }
            return {};
        }
    };

    explicit CountingSessionDatabase(Kestrune::Database::ISessionDatabase* inner)
        : m_inner(inner)
    {
    }

    std::future<void> load(const std::string& sql, std::function<void(const Kestrune::Database::SqLiteRow&)> onRow,
                           std::function<void()> onDone) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_loads.push_back(sql);
        }
        return m_inner->load(sql, std::move(onRow), std::move(onDone));
    }

    void execute(Kestrune::Database::QueryId id, Kestrune::Database::SqlQueryParameters&& parameters) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_executed.push_back({id, parameters.itemId(), parameters.values()});
        }
        m_inner->execute(id, std::move(parameters));
    }

    void registerObserver(Kestrune::Database::IDatabaseObserver* observer) override
    {
        m_inner->registerObserver(observer);
    }

    std::vector<std::string> loads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_loads;
    }

    std::vector<Executed> executed() const
    {
        QMutexLocker lock(&m_mutex);
        return m_executed;
    }

    // Statements queued with a parameter set of that size (an INSERT and an UPDATE of one
    // table bind different numbers of values).
    std::vector<Executed> executed(size_t parameterCount) const
    {
        std::vector<Executed> matching;
        for (const Executed& statement : executed()) {
            if (statement.values.size() == parameterCount)
                matching.push_back(statement);
        }
        return matching;
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_loads.clear();
        m_executed.clear();
    }

private:
    Kestrune::Database::ISessionDatabase* m_inner;
    mutable QMutex m_mutex;
    std::vector<std::string> m_loads;
    std::vector<Executed> m_executed;
};
