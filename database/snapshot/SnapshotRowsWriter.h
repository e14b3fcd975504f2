#pragma once

#include "database/snapshot/ISnapshotRowsWriter.h"
#include "database/snapshot/SqlPropertyWrites.h"

#include <string>
#include <tuple>
#include <utility>

namespace Kestrune {
namespace Database {

// The snapshot rows writer of a table, from its key bindings (the row's own key: the
// columns that tell which object a row belongs to) and its value bindings.
template <typename SqlData, typename Keys, typename Properties>
class SnapshotRowsWriter final : public ISnapshotRowsWriter<SqlData>
{
public:
    SnapshotRowsWriter(Keys keys, Properties properties)
        : m_keys(std::move(keys))
        , m_properties(std::move(properties))
    {
        std::apply(
            [this](const auto&... property) { (property.addSaveAssignment(m_saveAssignments, m_unsaved), ...); },
            m_properties);
    }

    std::string writtenUpdate(const std::string& table, const SqlData& record, const SqlPropertyWrites& written,
                              bool saved, const std::string& snapshotIds,
                              SqlQueryParameters& parameters) const override
    {
        std::string assignments;
        std::apply(
            [&](const auto&... property) {
                (property.bindWritten(record, written, saved, parameters, assignments), ...);
            },
            m_properties);
        if (assignments.empty())
            return {};
        std::string condition;
        std::apply([&](const auto&... key) { (key.bindKeyCondition(record, parameters, condition), ...); }, m_keys);
        return "UPDATE " + table + " SET " + assignments + " WHERE snapshotId IN (" + snapshotIds + ")" + condition;
    }

    std::string saveUpdate(const std::string& table, const std::string& snapshotIds) const override
    {
        if (m_saveAssignments.empty())
            return {};
        // Only the rows that hold an unsaved value are written.
        return "UPDATE " + table + " SET " + m_saveAssignments + " WHERE snapshotId IN (" + snapshotIds + ") AND ("
               + m_unsaved + ")";
    }

private:
    Keys m_keys;
    Properties m_properties;
    std::string m_saveAssignments;
    std::string m_unsaved;
};

} // namespace Database
} // namespace Kestrune
