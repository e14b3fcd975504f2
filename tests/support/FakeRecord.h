#pragma once

#include <QString>
#include <QStringList>

#include <cmath>
#include <type_traits>
#include <vector>

// A stored value with its saved twin, as the per-snapshot records keep them.
class FakeRecordValueBase
{
public:
    virtual ~FakeRecordValueBase() = default;
    virtual void revert() = 0;
    virtual void markSaved() = 0;
    // Stores a different value where the type has an obvious next one, for a record that
    // must differ from the live object in every value.
    virtual void vary() = 0;
};

template <typename T>
class FakeRecordValue final : public FakeRecordValueBase
{
public:
    explicit FakeRecordValue(T initial = T())
        : current(initial)
        , saved(initial)
    {
    }

    // A float that is not a number always differs, so it is always written.
    bool differs(const T& value) const
    {
        if constexpr (std::is_floating_point_v<T>)
            return std::isnan(value) || !(value == current);
        else
            return !(value == current);
    }

    // A stored value, as read from the file.
    void store(const T& value)
    {
        current = value;
        saved = value;
    }

    void revert() override { current = saved; }
    void markSaved() override { saved = current; }
    void vary() override
    {
        if constexpr (std::is_same_v<T, bool>)
            store(!current);
        else if constexpr (std::is_enum_v<T>)
            store(static_cast<T>(static_cast<std::underlying_type_t<T>>(current) + 1));
        else if constexpr (std::is_arithmetic_v<T>)
            store(static_cast<T>(current + 1));
        else if constexpr (std::is_same_v<T, QString>)
            store(current + QLatin1Char('\''));
        else if constexpr (std::is_constructible_v<T, int>)
            store(current + T(1));
    }

    T current;
    T saved;
};

// Base of the in-memory records of FakeRepository: a setter writes only a value that
// differs, keeps the saved twin in step while the record saves at once (the session
// record) and logs the write by value name.
class FakeRecord
{
public:
    virtual ~FakeRecord() = default;

    void revertUnsaved()
    {
        for (auto* value : m_values)
            value->revert();
    }

    void markSaved()
    {
        for (auto* value : m_values)
            value->markSaved();
    }

    void varyAll()
    {
        for (auto* value : m_values)
            value->vary();
    }

    unsigned long long snapshotId = 0;
    bool saveAtOnce = false;
    QStringList writes;
    // When set, every write is also appended here as "snapshot id:value name", so a test
    // sees the order of writes across records.
    QStringList* journal = nullptr;

protected:
    void track(FakeRecordValueBase& value) { m_values.push_back(&value); }

    template <typename T, typename V>
    void write(const char* name, FakeRecordValue<T>& value, const V& newValue)
    {
        const T converted = T(newValue);
        if (!value.differs(converted))
            return;
        value.current = converted;
        if (saveAtOnce)
            value.saved = converted;
        writes << QString::fromLatin1(name);
        if (journal)
            *journal << QStringLiteral("%1:%2").arg(snapshotId).arg(QString::fromLatin1(name));
    }

private:
    std::vector<FakeRecordValueBase*> m_values;
};
