/*
 * Fills a new snapshot's data in two layers: the default provider sets its values first, then the
 * name is replaced by one derived from the source. If the source or its data is gone, the defaults
 * stand.
 */
#include "core/session/SnapshotDataCopyProvider.h"

#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotData.h"

#include <QStringList>

#include <limits>

namespace KestruneCore {

namespace {

const QString CopyMark = QStringLiteral("(Copy)");

} // namespace

SnapshotDataCopyProvider::SnapshotDataCopyProvider(ISnapshotContext* source,
                                                   std::shared_ptr<ISnapshotDataProvider> defaultProvider)
    : m_source(source)
    , m_defaultProvider(std::move(defaultProvider))
{
}

void SnapshotDataCopyProvider::setDataValues(ISnapshotData* data)
{
    if (!data)
        return;
    if (m_defaultProvider)
        m_defaultProvider->setDataValues(data);
    const std::shared_ptr<ISnapshotData> source = m_source ? m_source->data().lock() : nullptr;
    if (!source)
        return;

    const QString sourceName = source->name();
    // Empty parts are kept so that double spaces survive the join, and so that an empty name still
    // has a last part to read.
    QStringList parts = sourceName.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    bool isNumber = false;
    const int last = parts.last().toInt(&isNumber, 10);
    // The largest number has no successor: such a name is treated as any other.
    if (isNumber && last < std::numeric_limits<int>::max()) {
        // "Verse 9" becomes "Verse 10", "Verse" becomes "Verse (Copy)", and "Verse (Copy)" stays
        // as it is.
        parts.last() = QString::number(last + 1);
        data->setName(parts.join(QLatin1Char(' ')));
    } else if (parts.last() != CopyMark) {
        data->setName(sourceName + QLatin1Char(' ') + CopyMark);
    } else {
        data->setName(sourceName);
    }
}

} // namespace KestruneCore
