#pragma once

#include "common/IValueChangeObserver.h"

#include <memory>
#include <vector>

// Keeps every notification of one property with its reason, which the owner's change
// signal drops. The observer it adds shares the record, so either may go first.
template <typename T>
class ChangeLog
{
public:
    struct Change
    {
        T value;
        // T() for properties that notify without a delta.
        T delta;
        Kestrune::Common::ValueChangeReason reason;
    };

    template <typename Property>
    explicit ChangeLog(Property& property)
        : m_changes(std::make_shared<std::vector<Change>>())
    {
        property.addObserver(std::make_unique<Observer>(m_changes));
    }

    const std::vector<Change>& changes() const { return *m_changes; }
    std::size_t size() const { return m_changes->size(); }
    const Change& last() const { return m_changes->back(); }
    void clear() { m_changes->clear(); }

private:
    class Observer final : public Kestrune::Common::IValueChangeObserver<T>
    {
    public:
        explicit Observer(std::shared_ptr<std::vector<Change>> changes)
            : m_changes(std::move(changes))
        {
        }
        void valueChanged(const T& value, Kestrune::Common::ValueChangeReason reason) override
        {
            m_changes->push_back({value, T(), reason});
        }
        void valueChanged(const T& value, const T& delta, Kestrune::Common::ValueChangeReason reason) override
        {
            m_changes->push_back({value, delta, reason});
        }

    private:
        std::shared_ptr<std::vector<Change>> m_changes;
    };

    std::shared_ptr<std::vector<Change>> m_changes;
};
