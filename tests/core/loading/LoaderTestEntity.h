/*
 * Supplies both ends of a load for the loader tests: a live object with three values and a fake
 * record that stores the same three. A loader copies between them through the getters, setters and
 * change signals, one pair per value. Live values, defaults and the values of a new record all
 * differ for level and mode, so a test can tell where a value came from. The record can be made to
 * refuse writes, which lets a test follow a load that fails halfway.
 */
#pragma once

#include "common/NoLimits.h"
#include "common/Property.h"
#include "core/console/CoreObject.h"
#include "tests/support/FakeRecord.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

// A stored object of the loader tests: one Property (level), one value behind a getter
// and setter recalled with the object (name) and one with a predicate of its own (mode).
// Its load scope may change while it lives.
class LoaderTestEntity : public KestruneCore::CoreObject
{
    Q_OBJECT

public:
    explicit LoaderTestEntity(Kestrune::Core::DataLoadScope scope, QStringList* log = nullptr)
        : CoreObject(nullptr, scope)
        , levelProperty(this, &LoaderTestEntity::levelChanged, 0.0f)
        , scope(scope)
        , m_log(log)
    {
    }

    // Answers from the public field and not from the scope handed to the base class, so a test
    // that assigns the field changes the next answer.
    Kestrune::Core::DataLoadScope loadScope() const override { return scope; }

    QString name() const { return m_name; }
    void setName(const QString& name)
    {
        // Setting the same value again emits nothing, so each signal stands for a real change.
        if (name == m_name)
            return;
        m_name = name;
        emit nameChanged(name);
    }

    int mode() const { return m_mode; }
    void setMode(int mode)
    {
        if (mode == m_mode)
            return;
        m_mode = mode;
        // Carries no value, unlike nameChanged, so a listener has to read mode() itself.
        emit modeChanged();
    }

    void setDefaults() override
    {
        // Logged before any value changes, so the entry comes ahead of whatever the signals below
        // cause.
        if (m_log)
            *m_log << QStringLiteral("setDefaults");
        levelProperty.setValue(DefaultLevel, false, Kestrune::Common::ValueChangeReason::Defaults);
        setName(QStringLiteral("Default"));
        setMode(DefaultMode);
    }

    // For the level, a fresh object has 0, the defaults give -10 and a new record holds 99; for
    // the mode the three are 0, 7 and 1.
    static constexpr float DefaultLevel = -10.0f;
    static constexpr int DefaultMode = 7;

    Kestrune::Common::Property<float, Kestrune::Common::NoLimits, false> levelProperty;
    Kestrune::Core::DataLoadScope scope;

signals:
    void levelChanged(float level);
    void nameChanged(const QString& name);
    void modeChanged();

private:
    // Not owned and may be null; a log that is given must outlive the object.
    QStringList* m_log;
    QString m_name;
    int m_mode = 0;
};

class ILoaderTestData
{
public:
    virtual ~ILoaderTestData() = default;
    virtual float level() const = 0;
    virtual void setLevel(float level) = 0;
    virtual QString name() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual int mode() const = 0;
    virtual void setMode(int mode) = 0;
};

// Initial values of a new record: level 99, name "New", mode 1. A setter throws while
// failWrites is set.
class FakeLoaderTestRecord final : public ILoaderTestData, public FakeRecord
{
public:
    FakeLoaderTestRecord()
    {
        track(m_level);
        track(m_name);
        track(m_mode);
    }

    float level() const override { return m_level.current; }
    // The check comes first, so a refused write throws before the value is touched.
    void setLevel(float level) override { check(); write("level", m_level, level); }
    QString name() const override { return m_name.current; }
    void setName(const QString& name) override { check(); write("name", m_name, name); }
    int mode() const override { return m_mode.current; }
    void setMode(int mode) override { check(); write("mode", m_mode, mode); }

    // Stored values, as saved.
    void store(float level, const QString& name, int mode)
    {
        // Sets both the current and the saved value directly, past check() and write(). It
        // therefore works while writes are refused.
        m_level.current = m_level.saved = level;
        m_name.current = m_name.saved = name;
        m_mode.current = m_mode.saved = mode;
    }

    // Affects the three setters only; reading and store() go on working.
    bool failWrites = false;

private:
    void check() const
    {
        if (failWrites)
            throw std::runtime_error("record is read-only");
    }

    FakeRecordValue<float> m_level{99.0f};
    FakeRecordValue<QString> m_name{QStringLiteral("New")};
    FakeRecordValue<int> m_mode{1};
};
