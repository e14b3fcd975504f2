/*
 * Recognises the bulk UPDATE texts that may run although they are not registered. One pattern
 * first fixes the overall form and cuts the text into table, assignments, keys, unsaved tests and
 * a final filter. Each piece is then checked against names gathered from the registered UPDATE and
 * INSERT of the same table, and the first piece that fails refuses the whole text.
 */
#include "database/sqlite/SnapshotRowsStatement.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Kestrune {
namespace Database {

namespace {

const QString kName = QStringLiteral("[A-Za-z_][A-Za-z0-9_]*");

// The values a registered UPDATE of the table assigns ("c = :c") and the columns its registered
// INSERT names.
struct TableColumns
{
    QSet<QString> values;
    QSet<QString> columns;
};

// Collects the names by matching every registered text against patterns built for this one table.
// The table name goes into them unescaped, which works because the caller's pattern admits only
// letters, digits and underscores. Several matching statements add to the same sets.
TableColumns columnsOf(const QString& table, const std::vector<std::string>& registered)
{
    TableColumns found;
    const QRegularExpression update(QStringLiteral("^UPDATE %1 SET (.+) WHERE id = :id$").arg(table));
    const QRegularExpression insert(QStringLiteral("^INSERT INTO %1 \\((.+)\\) VALUES \\(.+\\)$").arg(table));
    // The back reference demands the same name on both sides: "pan = :pan" is collected, "pan =
    // :width" is passed over.
    const QRegularExpression assignment(QStringLiteral("^(%1) = :\\1$").arg(kName));
    for (const std::string& text : registered) {
        const QString sql = QString::fromStdString(text);
        const QRegularExpressionMatch updated = update.match(sql);
        if (updated.hasMatch()) {
            for (const QString& part : updated.captured(1).split(QStringLiteral(", "))) {
                const QRegularExpressionMatch assigned = assignment.match(part);
                if (assigned.hasMatch())
                    found.values.insert(assigned.captured(1));
            }
        }
        const QRegularExpressionMatch inserted = insert.match(sql);
        if (inserted.hasMatch()) {
            for (const QString& column : inserted.captured(1).split(QStringLiteral(", ")))
                found.columns.insert(column);
        }
    }
    return found;
}

} // namespace

bool SnapshotRowsStatement::madeByProgram(const std::string& text, const std::vector<std::string>& registered)
{
    // Captures: 1 the table, 2 the assignments, 3 the ids, 4 the keys, 5 the unsaved tests without
    // their brackets, 6 the filter with its leading " AND ". Ids and filter numbers can only be
    // digits, so they need no later check.
    static const QRegularExpression shape(
        QStringLiteral("^UPDATE (%1) SET (.+) WHERE snapshotId IN \\((\\d+(?:, \\d+)*)\\)((?: AND %1 = :%1)*)"
                       "(?: AND \\((%1 IS NOT %1(?: OR %1 IS NOT %1)*)\\))?"
                       " ?( AND %1 (?:= \\d+|IN \\(\\d+(?:, \\d+)*\\)))? ?$")
            .arg(kName));
    const QString sql = QString::fromStdString(text);
    const QRegularExpressionMatch match = shape.match(sql);
    if (!match.hasMatch())
        return false;
    const QString table = match.captured(1);
    const TableColumns known = columnsOf(table, registered);
    // A table without a registered UPDATE that assigns values is refused here.
    if (known.values.isEmpty())
        return false;

    static const QRegularExpression set(QStringLiteral("^(%1) = (:?)(%1)$").arg(kName));
    for (const QString& part : match.captured(2).split(QStringLiteral(", "))) {
        const QRegularExpressionMatch assigned = set.match(part);
        if (!assigned.hasMatch())
            return false;
        // For "pan_saved = pan" the target is pan_saved, the source pan and parameter false, so
        // only savedTakesValue holds. "pan = pan" fits none of the three forms and is refused.
        const QString target = assigned.captured(1);
        const bool parameter = !assigned.captured(2).isEmpty();
        const QString source = assigned.captured(3);
        if (!known.values.contains(target) || !known.values.contains(source))
            return false;
        // c = :c, c_saved = :c or c_saved = c.
        const bool plain = parameter && target == source;
        const bool savedTakesParameter = parameter && target == source + QStringLiteral("_saved");
        const bool savedTakesValue = !parameter && target == source + QStringLiteral("_saved");
        if (!plain && !savedTakesParameter && !savedTakesValue)
            return false;
    }
    static const QRegularExpression key(QStringLiteral("^(%1) = :\\1$").arg(kName));
    // The capture begins with " AND ", so the split yields an empty first part, which is skipped.
    // Without keys the list is empty and the loop passes.
    const QStringList keys = match.captured(4).split(QStringLiteral(" AND "), Qt::SkipEmptyParts);
    for (const QString& part : keys) {
        const QRegularExpressionMatch keyed = key.match(part);
        if (!keyed.hasMatch() || !known.columns.contains(keyed.captured(1)))
            return false;
    }
    // The rows with an unsaved value: "<value> IS NOT <value>_saved", of the table's values.
    static const QRegularExpression unsaved(QStringLiteral("^(%1) IS NOT (%1)$").arg(kName));
    const QStringList tests = match.captured(5).split(QStringLiteral(" OR "), Qt::SkipEmptyParts);
    for (const QString& test : tests) {
        const QRegularExpressionMatch differs = unsaved.match(test);
        if (!differs.hasMatch() || !known.values.contains(differs.captured(1))
            || differs.captured(2) != differs.captured(1) + QStringLiteral("_saved")
            || !known.values.contains(differs.captured(2)))
            return false;
    }
    // An absent filter leaves the capture empty, so nothing matches and the text is accepted.
    // Otherwise its column must be one the INSERT names.
    static const QRegularExpression filter(QStringLiteral("^ AND (%1) ").arg(kName));
    const QRegularExpressionMatch filtered = filter.match(match.captured(6));
    return !filtered.hasMatch() || known.columns.contains(filtered.captured(1));
}

} // namespace Database
} // namespace Kestrune
