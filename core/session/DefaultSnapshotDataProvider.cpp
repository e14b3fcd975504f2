/*
 * Names a snapshot from the number its record already holds: number 7 gives "Snapshot 7". Null is
 * ignored.
 */
#include "core/session/DefaultSnapshotDataProvider.h"

#include "core/session/ISnapshotData.h"

namespace KestruneCore {

void DefaultSnapshotDataProvider::setDataValues(ISnapshotData* data)
{
    if (!data)
        return;
    data->setName(QStringLiteral("Snapshot %1").arg(data->number()));
    data->setNote(QString());
}

} // namespace KestruneCore
