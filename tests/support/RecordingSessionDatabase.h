/*
 * Wraps a session database so that a test can read back what was queued, with statement ids
 * resolved to their SQL. A registered observer is replaced by a relay; when the database opens,
 * the relay hands itself to the observer as the repository, forwards each registration to the real
 * one and files the type and text under the returned id. A later execute looks that id up, notes
 * the statement, then forwards the call. One mutex guards texts, statements and relays, and it is
 * not held while a call goes to the base class.
 */
#pragma once

#include "database/sqlite/IDatabaseObserver.h"
#include "database/sqlite/IQueryRepository.h"
#include "tests/support/CountingSessionDatabase.h"

#include <QMutex>
#include <QMutexLocker>
#include <QVariant>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Passes every call on to a real session database and also keeps, in order, the text and
// values of every statement queued through execute and executeText. Observers registered here hear of
// opened files through a query repository that remembers the text of each statement id.
class RecordingSessionDatabase : public CountingSessionDatabase
{
public:
    struct Statement
    {
        std::string sql;
        Kestrune::Database::QueryType type;
        unsigned long long itemId;
        std::vector<Kestrune::Database::SqlQueryParameters::NamedValue> values;

        // Takes the first entry with that name; a name that was not bound gives an invalid
        // QVariant.
        QVariant value(const std::string& name) const
        {
            for (const auto& named : values) {
                if (named.first == name)
                    return named.second;
            }
            return {};
        }
    };

    explicit RecordingSessionDatabase(Kestrune::Database::ISessionDatabase* inner)
        : CountingSessionDatabase(inner)
    {
    }

    void execute(Kestrune::Database::QueryId id, Kestrune::Database::SqlQueryParameters&& parameters) override
    {
        {
            QMutexLocker lock(&m_statementMutex);
            const auto known = m_texts.find(id.value());
            // An id that no relay registered has no text, so its call is forwarded but leaves no
            // statement. The values are read here because the parameters are moved away below.
            if (known != m_texts.end())
                m_statements.push_back({known->second.second, known->second.first, parameters.itemId(),
                                        parameters.values()});
        }
        CountingSessionDatabase::execute(id, std::move(parameters));
    }

    void executeText(const std::string& sql, Kestrune::Database::SqlQueryParameters&& parameters) override
    {
        {
            QMutexLocker lock(&m_statementMutex);
            // Plain text comes without a registered type, so it is filed as Update whatever the
            // SQL does.
            m_statements.push_back(
                {sql, Kestrune::Database::QueryType::Update, parameters.itemId(), parameters.values()});
        }
        CountingSessionDatabase::executeText(sql, std::move(parameters));
    }

    void registerObserver(Kestrune::Database::IDatabaseObserver* observer) override
    {
        if (!observer)
            return;
        auto relay = std::make_unique<Relay>(*this, observer);
        // The lock is taken only after this call: should the base report an open database at once,
        // the observer's registrations need the same non-recursive mutex and would deadlock.
        CountingSessionDatabase::registerObserver(relay.get());
        QMutexLocker lock(&m_statementMutex);
        m_relays.push_back(std::move(relay));
    }

    std::vector<Statement> statements() const
    {
        QMutexLocker lock(&m_statementMutex);
        return m_statements;
    }

    // The statements whose text is sql.
    std::vector<Statement> statements(const std::string& sql) const
    {
        std::vector<Statement> matching;
        // statements() takes the mutex itself and returns a copy, so locking here as well would
        // deadlock.
        for (const Statement& statement : statements()) {
            if (statement.sql == sql)
                matching.push_back(statement);
        }
        return matching;
    }

    void clearStatements()
    {
        QMutexLocker lock(&m_statementMutex);
        // m_texts stays, so ids registered earlier still resolve.
        m_statements.clear();
    }

private:
    class Relay : public Kestrune::Database::IDatabaseObserver, public Kestrune::Database::IQueryRepository
    {
    public:
        Relay(RecordingSessionDatabase& owner, Kestrune::Database::IDatabaseObserver* observer)
            : m_owner(owner)
            , m_observer(observer)
        {
        }

        void databaseOpen(Kestrune::Database::IQueryRepository* queries) override
        {
            m_queries = queries;
            m_observer->databaseOpen(this);
        }

        void databaseClosed() override { m_observer->databaseClosed(); }

        Kestrune::Database::QueryId registerQuery(Kestrune::Database::QueryType type, const std::string& sql) override
        {
            // Needs databaseOpen to have run, since m_queries is null until then.
            const Kestrune::Database::QueryId id = m_queries->registerQuery(type, sql);
            QMutexLocker lock(&m_owner.m_statementMutex);
            m_owner.m_texts[id.value()] = {type, sql};
            return id;
        }

    private:
        RecordingSessionDatabase& m_owner;
        Kestrune::Database::IDatabaseObserver* m_observer;
        Kestrune::Database::IQueryRepository* m_queries = nullptr;
    };

    mutable QMutex m_statementMutex;
    std::map<quint64, std::pair<Kestrune::Database::QueryType, std::string>> m_texts;
    std::vector<Statement> m_statements;
    std::vector<std::unique_ptr<Relay>> m_relays;
};
