/*
 * Ties a new model to a session through three direct connections, so the rows change while the
 * core is still emitting. An added record becomes a detail and then a row, a removed one is found
 * by its number, and a starting load empties the list. Creation reads no records, so the model
 * must exist before they are announced.
 */
#include "ui/session/SnapshotModelFactory.h"

#include "core/session/ISession.h"
#include "core/session/ISnapshotData.h"
#include "core/session/ISnapshotDataList.h"
#include "ui/session/SnapshotDetail.h"
#include "ui/session/SnapshotDetailFactory.h"
#include "ui/session/SnapshotModel.h"

namespace UserInterface {

SnapshotModelFactory::SnapshotModelFactory(SnapshotDetailFactory* detailFactory, QObject* parent)
    : QObject(parent)
    , m_detailFactory(detailFactory)
{
}

SnapshotModel* SnapshotModelFactory::createSnapshotModel(KestruneCore::ISession* session, QObject* parent)
{
    KestruneCore::ISnapshotDataList* snapshots = session->snapshots();
    auto* model = new SnapshotModel(snapshots, parent);
    // Copied to a local so that the lambda captures this pointer and does not depend on the model
    // factory staying alive.
    SnapshotDetailFactory* detailFactory = m_detailFactory;

    // The model is the context: the core list outlives any one model, and a model gone
    // must not be reached through its connections.

    QObject::connect(
        snapshots, &KestruneCore::ISnapshotDataList::snapshotDataAdded, model,
        [model, detailFactory](const std::weak_ptr<KestruneCore::ISnapshotData>& data) {
            model->appendRow(detailFactory->createSnapshotDetail(data, model));
        },
        Qt::DirectConnection);
    QObject::connect(
        snapshots, &KestruneCore::ISnapshotDataList::snapshotDataRemoved, model,
        [model](const std::weak_ptr<KestruneCore::ISnapshotData>& data) {
            // An expired record has no number left to look up, so the rows stay as they are.
            auto record = data.lock();
            if (!record)
                return;
            // With 5 rows, a number that no entry shows gives 5, which fails the test below and
            // removes nothing.
            const int row = model->rowOfNumber(record->number());
            if (row < model->count())
                model->removeRow(row);
        },
        Qt::DirectConnection);
    QObject::connect(
        session, &KestruneCore::ISession::sessionLoadingStateChanged, model,
        [model](bool loading) {
            // The signal also comes with false, which must not wipe the rows added since the load
            // began.
            if (loading)
                model->clearModel();
        },
        Qt::DirectConnection);
    return model;
}

} // namespace UserInterface
