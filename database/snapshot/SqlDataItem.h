#pragma once

#include "database/snapshot/IDataChangedNotifier.h"
#include "database/snapshot/ISqlDataItem.h"
#include "database/snapshot/ISqlProperty.h"
#include "database/snapshot/NullDataChangedNotifier.h"

#include <cstddef>
#include <memory>
#include <vector>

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
        // Most records hold a handful of properties: one block takes them all.
        m_properties.reserve(TypicalPropertyCount);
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

    const std::vector<ISqlProperty*>& properties() const { return m_properties; }
    // Never null: a record no repository has attached itself to reports to nobody.
    IDataChangedNotifier* notifier() const { return m_notifier ? m_notifier.get() : &nobody(); }
    // Takes the notifier over and destroys the previous one; null is ignored.
    void setNotifier(std::unique_ptr<IDataChangedNotifier> notifier)
    {
        if (notifier)
            m_notifier = std::move(notifier);
    }

private:
    static constexpr std::size_t TypicalPropertyCount = 8;

    // Stateless, so every unattached record shares it.
    static IDataChangedNotifier& nobody()
    {
        static NullDataChangedNotifier notifier;
        return notifier;
    }

    const unsigned long long m_id;
    const unsigned long long m_snapshotId;
    std::vector<ISqlProperty*> m_properties;
    std::unique_ptr<IDataChangedNotifier> m_notifier;
};

} // namespace Database
} // namespace Kestrune
