#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// How the recording loaders note an edit written into stored snapshots:
// "write <ids>[ since <mark>][ saved]", the ids joined by commas.
inline QString multiEditWriteNote(const std::vector<unsigned long long>& ids, unsigned long long since, bool saved)
{
    QStringList written;
    for (unsigned long long id : ids)
        written << QString::number(id);
    return QStringLiteral("write %1").arg(written.join(QLatin1Char(',')))
           + (since == 0 ? QString() : QStringLiteral(" since %1").arg(since))
           + (saved ? QStringLiteral(" saved") : QString());
}
