/*
 * Forwards reads and writes to the bound record and tells listeners when a presented value may
 * have changed. The accessors take their own shared pointer through boundData(), so the record
 * cannot vanish in the middle of a call. setData() swaps the record and moves the signal
 * connections from the old one to the new.
 */
#include "core/session/Snapshot.h"

#include "core/session/ISnapshotData.h"

namespace KestruneCore {

using Kestrune::Core::GpoSnapshotBehaviour;

Snapshot::Snapshot(QObject* parent)
    : ISnapshot(parent)
{
}

std::shared_ptr<ISnapshotData> Snapshot::boundData() const
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    return m_data.lock();
}

quint16 Snapshot::number() const
{
    auto data = boundData();
    return data ? data->number() : 0;
}

void Snapshot::setNumber(quint16 number)
{
    auto data = boundData();
    // Writing the value already held ends here and causes no signal; without a record the new
    // number is dropped, not kept for a later binding.
    if (!data || data->number() == number)
        return;
    data->setNumber(number);
    emit numberChanged();
}

QString Snapshot::name() const
{
    auto data = boundData();
    return data ? data->name() : QString();
}

void Snapshot::setName(const QString& name)
{
    auto data = boundData();
    if (!data || data->name() == name)
        return;
    data->setName(name);
    emit nameChanged();
}

QString Snapshot::note() const
{
    auto data = boundData();
    return data ? data->note() : QString();
}

void Snapshot::setNote(const QString& note)
{
    auto data = boundData();
    if (!data || data->note() == note)
        return;
    data->setNote(note);
    emit noteChanged();
}

bool Snapshot::hasUnsavedChanges() const
{
    auto data = boundData();
    return data && data->hasUnsavedChanges();
}

GpoSnapshotBehaviour Snapshot::gpoSnapshotBehaviour() const
{
    auto data = boundData();
    return data ? data->gpoSnapshotBehaviour() : GpoSnapshotBehaviour::GpoNone;
}

void Snapshot::setGpoSnapshotBehaviour(GpoSnapshotBehaviour behaviour)
{
    auto data = boundData();
    if (!data || data->gpoSnapshotBehaviour() == behaviour)
        return;
    data->setGpoSnapshotBehaviour(behaviour);
    emit gpoSnapshotBehaviourChanged();
}

void Snapshot::setData(const std::weak_ptr<ISnapshotData>& data)
{
    std::shared_ptr<ISnapshotData> previous;
    std::shared_ptr<ISnapshotData> current;
    {
        // The lock covers just the swap. The signals below must be sent outside it: a directly
        // connected receiver that calls number() would lock the same mutex again, and std::mutex
        // is not recursive.
        std::lock_guard<std::mutex> lock(m_dataMutex);
        previous = m_data.lock();
        m_data = data;
        current = m_data.lock();
    }
    // Done even when the old and new record are the same; otherwise binding it twice would double
    // the connections and the signals.
    if (previous)
        disconnect(previous.get(), &ISnapshotData::dataChanged, this, nullptr);

    if (current) {
        // Any change of the record may touch every presented value.
        connect(current.get(), &ISnapshotData::dataChanged, this, &ISnapshot::nameChanged);
        connect(current.get(), &ISnapshotData::dataChanged, this, &ISnapshot::numberChanged);
        connect(current.get(), &ISnapshotData::dataChanged, this, &ISnapshot::noteChanged);
        connect(current.get(), &ISnapshotData::dataChanged, this, &ISnapshot::hasUnsavedChangesChanged);
        connect(current.get(), &ISnapshotData::dataChanged, this, &ISnapshot::gpoSnapshotBehaviourChanged);
    }

    // Sent without comparing values, also when unbound: going from number 3 to no record,
    // listeners then read 0 and an empty name.
    emit numberChanged();
    emit nameChanged();
    emit noteChanged();
    emit hasUnsavedChangesChanged();
    emit gpoSnapshotBehaviourChanged();
}

} // namespace KestruneCore
