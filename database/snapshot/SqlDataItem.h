#pragma once

#include "core/loading/RecordChangeBatch.h"
#include "database/snapshot/IDataChangeListener.h"
#include "database/snapshot/IDataChangedNotifier.h"
#include "database/snapshot/ISqlDataItem.h"
#include "database/snapshot/ISqlProperty.h"
#include "database/snapshot/NullDataChangedNotifier.h"
#include "database/snapshot/SqlPropertyList.h"

#include <memory>

namespace Kestrune {
namespace Database {

// Base of every record of a per-snapshot table: the model-facing data interface first,
// then the storage side. Where the data interface declares an id itself, this id answers
// both. The property list points into the record, so records are neither copied nor moved.
template <typename IEntityData>
class SqlDataItem : public IEntityData, public ISqlDataItem
{
public:
    SqlDataItem(unsigned long long id, unsigned long long snapshotId)
        : m_id(id)
        , m_snapshotId(snapshotId)
    {
    }

    SqlDataItem(const SqlDataItem&) = delete;
    SqlDataItem& operator=(const SqlDataItem&) = delete;

    unsigned long long id() const override { return m_id; }
    unsigned long long snapshotId() const override { return m_snapshotId; }

    void addProperty(ISqlProperty* property) override
    {
        if (property)
            m_properties.push_back(property);
    }

    const SqlPropertyList& properties() const { return m_properties; }
    // Never null: a record no repository has attached itself to reports to nobody.
    IDataChangedNotifier* notifier() const
    {
        if (m_notifier)
            return m_notifier.get();
        if (m_listenerReport.listener)
            return &m_listenerReport;
        return &nobody();
    }
    // Takes the notifier over and destroys the previous one; null is ignored.
    void setNotifier(std::unique_ptr<IDataChangedNotifier> notifier)
    {
        if (!notifier)
            return;
        m_notifier = std::move(notifier);
        m_listenerReport.listener = nullptr;
        m_listenerReport.record.reset();
    }
    // Reports every change to listener, with the record as self, the record's own shared
    // pointer. Replaces any notifier set before; the report lives inside the record, so a
    // repository's thousands of records need no notifier block each.
    template <typename SqlData>
    void reportChangesTo(IDataChangeListener<SqlData>* listener, const std::shared_ptr<SqlData>& self)
    {
        if (!listener)
            return;
        m_notifier.reset();
        m_listenerReport.listener = listener;
        m_listenerReport.record = self;
        m_listenerReport.report = [](void* target, const std::shared_ptr<void>& record) {
            static_cast<IDataChangeListener<SqlData>*>(target)->dataChanged(std::static_pointer_cast<SqlData>(record));
        };
    }

private:
    // Refers back to the record only weakly, so the pair forms no ownership cycle; a
    // record that is already going away reports nothing.
    class ListenerReport : public IDataChangedNotifier
    {
    public:
        void notify() override
        {
            const std::shared_ptr<void> self = record.lock();
            if (!self || !listener)
                return;
            // While a recall copies values into the object, the row is written once, after the copy.
            if (!Kestrune::Core::RecordChangeBatch::hold(listener, self, report))
                report(listener, self);
        }

        void* listener = nullptr;
        std::weak_ptr<void> record;
        void (*report)(void* listener, const std::shared_ptr<void>& record) = nullptr;
    };

    // Stateless, so every unattached record shares it.
    static IDataChangedNotifier& nobody()
    {
        static NullDataChangedNotifier notifier;
        return notifier;
    }

    const unsigned long long m_id;
    const unsigned long long m_snapshotId;
    SqlPropertyList m_properties;
    std::unique_ptr<IDataChangedNotifier> m_notifier;
    mutable ListenerReport m_listenerReport;
};

} // namespace Database
} // namespace Kestrune
