/*
 * Reads and writes a snapshot record that it does not keep alive. Each access locks the weak
 * pointer anew, and the shared pointer so obtained holds the record until that call returns. The
 * record can therefore vanish between two calls, but not in the middle of one. The setters emit no
 * signal themselves.
 */
#include "ui/session/SnapshotDetail.h"

#include "core/session/ISnapshotData.h"

#include <QtGlobal>

namespace UserInterface {

using Trigger = Kestrune::UI::GpioSnapshotBehaviourTypeClass::GpoSnapshotTrigger;

SnapshotDetail::SnapshotDetail(const std::weak_ptr<KestruneCore::ISnapshotData>& data, QObject* parent)
    : QObject(parent)
    , m_data(data)
{
}

int SnapshotDetail::indexInSession() const
{
    return number();
}

void SnapshotDetail::setIndexInSession(int index)
{
    setNumber(index);
}

int SnapshotDetail::number() const
{
    auto data = m_data.lock();
    return data ? data->number() : 0;
}

void SnapshotDetail::setNumber(int number)
{
    // A number above 65535 wraps: 65540 is stored as 4.
    if (auto data = m_data.lock())
        data->setNumber(static_cast<quint16>(number));
}

QString SnapshotDetail::name() const
{
    auto data = m_data.lock();
    return data ? data->name() : QString();
}

void SnapshotDetail::setName(const QString& name)
{
    if (auto data = m_data.lock())
        data->setName(name);
}

QString SnapshotDetail::note() const
{
    auto data = m_data.lock();
    return data ? data->note() : QString();
}

void SnapshotDetail::setNote(const QString& note)
{
    if (auto data = m_data.lock())
        data->setNote(note);
}

bool SnapshotDetail::hasUnsavedChanges() const
{
    auto data = m_data.lock();
    // The short circuit keeps an expired record from being dereferenced.
    return data && data->hasUnsavedChanges();
}

Trigger SnapshotDetail::gpoSnapshotBehaviour() const
{
    auto data = m_data.lock();
    // With the record gone there is no stored trigger to convert, so GpoNone stands in.
    return data ? static_cast<Trigger>(data->gpoSnapshotBehaviour()) : Trigger::GpoNone;
}

void SnapshotDetail::setGpoSnapshotBehaviour(Trigger behaviour)
{
    // The value is narrowed to 8 bits before it becomes the core's enum, so 256 would arrive as 0.
    if (auto data = m_data.lock())
        data->setGpoSnapshotBehaviour(static_cast<Kestrune::Core::GpoSnapshotBehaviour>(static_cast<quint8>(behaviour)));
}

} // namespace UserInterface
