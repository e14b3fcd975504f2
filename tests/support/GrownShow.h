/*
 * Enlarges a saved session by generating SQL from the file's own schema. grow first reads the
 * source snapshot, the free ids and the column names through single and names, then builds one
 * script of INSERT ... SELECT statements and runs it as a single transaction. Because columns are
 * read from the file, a new per-snapshot table or column is copied without a change here.
 */
#pragma once

#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A show of many snapshots made from a session the program saved: its snapshot numbered 1
// copied, with every one of its rows in every per-snapshot table, under new ids and the
// copy's snapshot id, until the session holds `snapshots` snapshots numbered in order. Every
// key of a copy holds as it does in the original. False when the file could not be grown.
namespace GrownShow {

// The query must name its result column "value". A query without rows gives 0.
inline long long single(Kestrune::Database::SqLiteDatabase& file, const std::string& sql)
{
    std::unique_ptr<Kestrune::Database::SqLiteStatement> statement = file.prepare(sql);
    if (!statement->step())
        return 0;
    return static_cast<long long>(Kestrune::Database::SqLiteRow(*statement).value<unsigned long long>("value"));
}

// The query must name its result column "name"; the order of its rows is kept.
inline std::vector<std::string> names(Kestrune::Database::SqLiteDatabase& file, const std::string& sql)
{
    std::vector<std::string> found;
    std::unique_ptr<Kestrune::Database::SqLiteStatement> statement = file.prepare(sql);
    while (statement->step())
        found.push_back(Kestrune::Database::SqLiteRow(*statement).value<std::string>("name"));
    return found;
}

inline bool grow(const QString& path, int snapshots)
{
    try {
        Kestrune::Database::SqLiteDatabase file(path, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        const long long source = single(file, "SELECT id AS value FROM Snapshot WHERE number = 1");
        // With a highest id of 7 the copies get 8, 9 and so on.
        const long long first = single(file, "SELECT max(id) AS value FROM Snapshot") + 1;
        // Rows with ids 0 and 9999 do not count towards the wanted number, though they do raise
        // the highest id above.
        const int existing = int(single(file, "SELECT count(*) AS value FROM Snapshot WHERE id NOT IN (0, 9999)"));
        // A table belongs to a snapshot if it has a snapshotId column.
        const std::vector<std::string> tables =
            names(file, "SELECT m.name AS name FROM sqlite_master m WHERE m.type = 'table' AND EXISTS (SELECT 1 "
                        "FROM pragma_table_info(m.name) c WHERE c.name = 'snapshotId') ORDER BY m.name");
        std::map<std::string, std::vector<std::string>> columns;
        std::map<std::string, long long> idStep;
        for (const std::string& table : tables) {
            columns[table] = names(file, "SELECT name FROM pragma_table_info('" + table + "')");
            // One more than the highest id of the whole table, so the shifted ranges cannot meet:
            // with ids 1 to 50 the step is 51, copy 1 gets ids from 52 to 101 and copy 2 from 103
            // to 152.
            idStep[table] = single(file, "SELECT max(id) AS value FROM " + table) + 1;
        }
        const std::vector<std::string> snapshotColumns = names(file, "SELECT name FROM pragma_table_info('Snapshot')");

        std::string sql = "BEGIN TRANSACTION;";
        // With 3 existing snapshots and 5 wanted, copies 1 and 2 get numbers 4 and 5. If there are
        // enough already, the loop does not run and the transaction is empty.
        for (int copy = 1; copy <= snapshots - existing; ++copy) {
            const std::string id = std::to_string(first + copy - 1);
            const std::string number = std::to_string(existing + copy);
            std::string into;
            std::string values;
            for (const std::string& column : snapshotColumns) {
                into += (into.empty() ? "" : ", ") + column;
                // A column selected by its own name is copied unchanged; only the columns below
                // get a new expression.
                std::string value = column;
                if (column == "id")
                    value = id;
                else if (column == "number")
                    value = number;
                else if (column == "name")
                    value = "'Cue " + number + "'";
                values += (values.empty() ? "" : ", ") + value;
            }
            // The snapshot's row goes in before the rows that refer to it by snapshotId.
            sql += "INSERT INTO Snapshot (" + into + ") SELECT " + values + " FROM Snapshot WHERE id = "
                   + std::to_string(source) + ";";
            for (const std::string& table : tables) {
                into.clear();
                values.clear();
                for (const std::string& column : columns[table]) {
                    into += (into.empty() ? "" : ", ") + column;
                    std::string value = column;
                    if (column == "id")
                        value = "id + " + std::to_string(idStep[table] * copy);
                    else if (column == "snapshotId")
                        value = id;
                    values += (values.empty() ? "" : ", ") + value;
                }
                // Selecting by the source's id keeps the rows of earlier copies out, so each copy
                // adds the same number of rows.
                sql += "INSERT INTO " + table + " (" + into + ") SELECT " + values + " FROM " + table
                       + " WHERE snapshotId = " + std::to_string(source) + ";";
            }
        }
        // Nothing is permanent before COMMIT, and one transaction spares a separate commit for
        // each insert.
        file.execute(sql + "COMMIT;");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace GrownShow
