#include "core/session/Snapshot.h"

#include "core/session/ISnapshotData.h"

namespace KestruneCore {

using Kestrune::Core::GpoSnapshotBehaviour;

Snapshot::Snapshot(QObject* parent)
    : ISnapshot(parent)
{
}

quint16 Snapshot::number() const
{
    auto data = m_data.lock();
    return data ? data->number() : 0;
}

void Snapshot::setNumber(quint16 number)
{
    auto data = m_data.lock();
    if (!data || data->number() == number)
        return;
    data->setNumber(number);
    emit numberChanged();
}

QString Snapshot::name() const
{
    auto data = m_data.lock();
    return data ? data->name() : QString();
}

void Snapshot::setName(const QString& name)
{
    auto data = m_data.lock();
    if (!data || data->name() == name)
        return;
    data->setName(name);
    emit nameChanged();
}

QString Snapshot::note() const
{
    auto data = m_data.lock();
    return data ? data->note() : QString();
}

void Snapshot::setNote(const QString& note)
{
    auto data = m_data.lock();
    if (!data || data->note() == note)
        return;
    data->setNote(note);
    emit noteChanged();
}

bool Snapshot::hasUnsavedChanges() const
{
    auto data = m_data.lock();
    return data && data->hasUnsavedChanges();
}

GpoSnapshotBehaviour Snapshot::gpoSnapshotBehaviour() const
{
    auto data = m_data.lock();
    return data ? data->gpoSnapshotBehaviour() : GpoSnapshotBehaviour::GpoNone;
}

void Snapshot::setGpoSnapshotBehaviour(GpoSnapshotBehaviour behaviour)
{
    auto data = m_data.lock();
    if (!data || data->gpoSnapshotBehaviour() == behaviour)
        return;
    data->setGpoSnapshotBehaviour(behaviour);
    emit gpoSnapshotBehaviourChanged();
}

void Snapshot::setData(const std::weak_ptr<ISnapshotData>& data)
{
    if (auto previous = m_data.lock())
        disconnect(previous.get(), &ISnapshotData::dataChanged, this, nullptr);

    m_data = data;

    if (auto current = m_data.lock()) {
        // Any change of the record may touch every presented value.
        connect(current.get(), &ISnapshotData::dataChanged, this, &ISnapshot::nameChanged);
        connect(current.get(), &ISnapshotData::dataChanged, this, &ISnapshot::numberChanged);
        connect(current.get(), &ISnapshotData::dataChanged, this, &ISnapshot::noteChanged);
        connect(current.get(), &ISnapshotData::dataChanged, this, &ISnapshot::hasUnsavedChangesChanged);
        connect(current.get(), &ISnapshotData::dataChanged, this, &ISnapshot::gpoSnapshotBehaviourChanged);
    }

    emit numberChanged();
    emit nameChanged();
    emit noteChanged();
    emit hasUnsavedChangesChanged();
    emit gpoSnapshotBehaviourChanged();
}

} // namespace KestruneCore
