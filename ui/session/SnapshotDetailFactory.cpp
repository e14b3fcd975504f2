/*
 * Builds a detail object for a record and ties the record's single change signal to the detail's
 * notify signals, so QML bindings read all properties again after a change. The parent, if given,
 * owns the result.
 */
#include "ui/session/SnapshotDetailFactory.h"

#include "core/session/ISnapshotData.h"
#include "ui/session/SnapshotDetail.h"

namespace UserInterface {

SnapshotDetail* SnapshotDetailFactory::createSnapshotDetail(const std::weak_ptr<KestruneCore::ISnapshotData>& data,
                                                            QObject* parent)
{
    auto* detail = new SnapshotDetail(data, parent);
    // An expired record still yields a detail, unconnected and showing its fallback values.
    if (auto record = data.lock()) {
        using Record = KestruneCore::ISnapshotData;
        // Qt drops these connections when either object is destroyed.
        QObject::connect(record.get(), &Record::dataChanged, detail, &SnapshotDetail::indexInSessionChanged);
        QObject::connect(record.get(), &Record::dataChanged, detail, &SnapshotDetail::nameChanged);
        QObject::connect(record.get(), &Record::dataChanged, detail, &SnapshotDetail::noteChanged);
        QObject::connect(record.get(), &Record::dataChanged, detail, &SnapshotDetail::numberChanged);
        QObject::connect(record.get(), &Record::dataChanged, detail, &SnapshotDetail::unsavedChangesChanged);
        QObject::connect(record.get(), &Record::dataChanged, detail, &SnapshotDetail::gpoSnapshotBehaviourChanged);
    }
    return detail;
}

} // namespace UserInterface
