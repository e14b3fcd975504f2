#pragma once

#include "database/snapshot/IDataChangeListener.h"
#include "database/snapshot/IDataChangedNotifier.h"

#include <memory>

namespace Kestrune {
namespace Database {

// Passes a record's change on to its repository. The record owns the notifier and the
// notifier refers back only weakly, so the pair forms no ownership cycle. The listener
// owns the record's cache and therefore outlives the notifier.
template <typename SqlData>
class DataChangedNotifier : public IDataChangedNotifier
{
public:
    DataChangedNotifier(IDataChangeListener<SqlData>* listener, std::weak_ptr<SqlData> record)
        : m_listener(listener)
        , m_record(std::move(record))
    {
    }

    void notify() override
    {
        const std::shared_ptr<SqlData> record = m_record.lock();
        if (!record || !m_listener)
            return;
        m_listener->dataChanged(record);
    }

private:
    IDataChangeListener<SqlData>* m_listener;
    std::weak_ptr<SqlData> m_record;
};

} // namespace Database
} // namespace Kestrune
