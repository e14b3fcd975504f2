/*
 * Holds one snapshot's values behind the ISnapshotData interface, without a database. The setters
 * pass through one private template, store, which drops equal values, counts the real changes in
 * writes and emits dataChanged. The id has no setter, so it stays as constructed.
 */
#pragma once

#include "core/session/ISnapshotData.h"

#include <memory>

// A snapshot record in memory that behaves as the stored one: setters store a different
// value and announce it with dataChanged; the unsaved flag is announced on every call.
class FakeSnapshotData : public KestruneCore::ISnapshotData
{
    Q_OBJECT

public:
    explicit FakeSnapshotData(quint64 id = 1, quint16 number = 1, const QString& name = QString())
        : m_id(id)
        , m_number(number)
        , m_name(name)
    {
    }

    // Shared ownership lets a holder such as FakeSnapshotRepository hand out weak pointers to the
    // record.
    static std::shared_ptr<FakeSnapshotData> make(quint64 id, quint16 number, const QString& name = QString())
    {
        return std::make_shared<FakeSnapshotData>(id, number, name);
    }

    quint64 id() const override { return m_id; }
    quint16 number() const override { return m_number; }
    void setNumber(quint16 number) override { store(m_number, number); }
    QString name() const override { return m_name; }
    void setName(const QString& name) override { store(m_name, name); }
    QString note() const override { return m_note; }
    void setNote(const QString& note) override { store(m_note, note); }
    bool hasUnsavedChanges() const override { return m_unsaved; }
    void setHasUnsavedChanges(bool hasUnsavedChanges) override
    {
        // A changed flag also counts as a write and emits dataChanged, before the flag's own
        // signal. Setting true twice on a new record gives one write but two
        // hasUnsavedChangesChanged signals.
        store(m_unsaved, hasUnsavedChanges);
        emit hasUnsavedChangesChanged(m_unsaved);
    }
    Kestrune::Core::GpoSnapshotBehaviour gpoSnapshotBehaviour() const override { return m_gpo; }
    void setGpoSnapshotBehaviour(Kestrune::Core::GpoSnapshotBehaviour behaviour) override { store(m_gpo, behaviour); }

    int writes = 0;

private:
    template <typename T>
    void store(T& field, const T& value)
    {
        // Ends a signal loop in which a slot writes the same value back.
        if (field == value)
            return;
        // Assigned and counted before the signal, so a slot that reads the record sees the new
        // value.
        field = value;
        ++writes;
        emit dataChanged();
    }

    quint64 m_id;
    quint16 m_number;
    QString m_name;
    QString m_note;
    bool m_unsaved = false;
    Kestrune::Core::GpoSnapshotBehaviour m_gpo = Kestrune::Core::GpoSnapshotBehaviour::GpoNone;
};
