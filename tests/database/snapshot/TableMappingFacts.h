/*
 * Collects what a mapping really produces and builds what it is expected to produce, in forms that
 * compare with ==. factsOf gathers the real side, while insertOf, updateOf and parametersOf write
 * the expected side from column lists that twinned and concat help to assemble. Column order is
 * kept throughout, so the same columns in another order compare as different.
 */
#pragma once

#include "database/sqlite/SqlQueryParameters.h"

#include <memory>
#include <string>
#include <vector>

// The statement texts and bound parameter names of a table mapping, and the texts a
// mapping should produce from its column lists.

// "INSERT INTO T (a, b) VALUES (:a, :b)" and "UPDATE T SET x = :x WHERE id = :id" from
// their column lists.
inline std::string insertOf(const std::string& table, const std::vector<std::string>& columns)
{
    std::string names;
    std::string parameters;
    for (const std::string& column : columns) {
        names += (names.empty() ? "" : ", ") + column;
        // The colon belongs to the separator: columns a and b give ":a, :b".
        parameters += (parameters.empty() ? ":" : ", :") + column;
    }
    return "INSERT INTO " + table + " (" + names + ") VALUES (" + parameters + ")";
}

// The id appears in the WHERE clause whatever the list holds, so pass just the columns to set. An
// empty list leaves nothing after SET.
inline std::string updateOf(const std::string& table, const std::vector<std::string>& columns)
{
    std::string assignments;
    for (const std::string& column : columns)
        assignments += (assignments.empty() ? "" : ", ") + column + " = :" + column;
    return "UPDATE " + table + " SET " + assignments + " WHERE id = :id";
}

// Puts each column's "_saved" twin right behind it: x, y becomes x, x_saved, y, y_saved.
inline std::vector<std::string> twinned(const std::vector<std::string>& values)
{
    std::vector<std::string> columns;
    for (const std::string& value : values) {
        columns.push_back(value);
        columns.push_back(value + "_saved");
    }
    return columns;
}

// The first list is taken by value, so the caller's own list stays as it was.
inline std::vector<std::string> concat(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct MappingFacts
{
    std::string table;
    std::string select;
    std::string insert;
    std::string update;
    std::vector<std::string> insertNames;
    std::vector<std::string> updateNames;
};

// The keys follow id 11 and snapshot id 7 into the constructor, so they must come in its order:
// factsOf<Data>(3) builds Data(11, 7, 3). Data must have a createMappings that can be called
// without arguments.
template <typename Data, typename... Keys>
MappingFacts factsOf(Keys... keys)
{
    const auto mapping = Data::createMappings();
    const auto record = std::make_shared<Data>(11, 7, keys...);
    MappingFacts facts{mapping.tableName, mapping.selectText, mapping.insertText, mapping.updateText, {}, {}};
    const Kestrune::Database::SqlQueryParameters insert = mapping.insertQueryBinder->bind(record);
    for (const auto& named : insert.values())
        facts.insertNames.push_back(named.first);
    const Kestrune::Database::SqlQueryParameters update = mapping.updateQueryBinder->bind(record);
    for (const auto& named : update.values())
        facts.updateNames.push_back(named.first);
    return facts;
}

inline std::vector<std::string> parametersOf(const std::vector<std::string>& columns)
{
    std::vector<std::string> parameters;
    for (const std::string& column : columns)
        parameters.push_back(":" + column);
    return parameters;
}
