/*
 * Keeps a preset's values in public fields that the IPreset getters read directly. A test can
 * change them either through update(), as a caller of the interface would, or by assigning the
 * fields.
 */
#pragma once

#include "core/console/ICopyableChannel.h"
#include "core/session/IPreset.h"

#include <memory>

// A preset whose values the test sets; it yields no copy source.
class FakePreset : public Kestrune::Core::IPreset
{
public:
    explicit FakePreset(QString name, QString group = QString())
        : presetName(std::move(name))
        , presetGroup(std::move(group))
    {
    }

    Kestrune::Core::PresetType type() const override { return presetType; }
    Kestrune::Core::PresetCreationScope creationScope() const override { return scope; }
    quint16 subType() const override { return presetSubType; }
    QString name() const override { return presetName; }
    QString group() const override { return presetGroup; }
    QString notes() const override { return presetNotes; }
    // The same for every FakePreset, so order alone can't tell two of them apart.
    quint16 order() const override { return 0; }
    // Overwrites all four values, even with empty strings; the type and sub type stay as they
    // were.
    void update(const QString& name, const QString& group, const QString& notes,
                Kestrune::Core::PresetCreationScope creationScope) override
    {
        presetName = name;
        presetGroup = group;
        presetNotes = notes;
        scope = creationScope;
    }
    // Callers get a null pointer and must check it before use.
    std::unique_ptr<Kestrune::Core::ICopyableChannel> channelPreset() const override { return nullptr; }

    QString presetName;
    QString presetGroup;
    QString presetNotes;
    Kestrune::Core::PresetType presetType = Kestrune::Core::PresetType::Channel;
    Kestrune::Core::PresetCreationScope scope = Kestrune::Core::PresetCreationScope::ChannelScope;
    quint16 presetSubType = 0;
};
