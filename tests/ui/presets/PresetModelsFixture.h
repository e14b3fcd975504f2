#pragma once

#include "core/console/ConsoleSettings.h"
#include "core/io/SocketRegistry.h"
#include "core/session/PresetManager.h"
#include "tests/support/FakeMemberResolver.h"
#include "tests/support/FakePresetRepository.h"
#include "ui/presets/OrderedPresetGroupModel.h"
#include "ui/presets/Preset.h"
#include "ui/presets/PresetGroup.h"
#include "ui/presets/PresetGroupsModel.h"

#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The real core preset manager of the M40 settings over presets in memory, reporting to the
// interface's groups model, with the ordered model over it, as the program builds them.
class PresetModelsFixture : public ::testing::Test
{
protected:
    // A stored preset added through the core; its wrapper, or null when none was made.
    Kestrune::UI::Preset* add(const QString& name, const QString& group, quint16 subType = 0,
                              Kestrune::Core::PresetType type = Kestrune::Core::PresetType::Channel)
    {
        core->create(type, subType, Kestrune::Core::PresetCreationScope::EqualiserScope, name, group,
                     QStringLiteral("notes of ") + name, QJsonObject());
        return find(name, group);
    }

    // The first listed preset of that name in that group.
    Kestrune::UI::Preset* find(const QString& name, const QString& group) const
    {
        Kestrune::UI::PresetGroup* found = groupNamed(group);
        for (int row = 0; found && row < found->count(); ++row) {
            if (found->itemAt(row)->name() == name)
                return found->itemAt(row);
        }
        return nullptr;
    }

    Kestrune::UI::PresetGroup* groupNamed(const QString& name) const
    {
        for (int row = 0; row < groups.count(); ++row) {
            if (groups.itemAt(row)->name() == name)
                return groups.itemAt(row);
        }
        return nullptr;
    }

    static QStringList namesIn(const Kestrune::UI::PresetGroup& group)
    {
        QStringList names;
        for (int row = 0; row < group.count(); ++row)
            names << group.itemAt(row)->name();
        return names;
    }

    // The group names in the row order of the model, read through its name role.
    static QStringList groupNames(const QAbstractItemModel& model)
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.index(row, 0).data(Kestrune::UI::PresetGroupsModel::NameRole).toString();
        return names;
    }

    Kestrune::UI::PresetGroupsModel groups;
    Kestrune::UI::OrderedPresetGroupModel ordered{&groups};
    std::shared_ptr<FakePresetRepository> repository = std::make_shared<FakePresetRepository>();
    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings =
        std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    FakeMemberResolver resolver;
    std::shared_ptr<Kestrune::Core::SocketRegistry> registry = std::make_shared<Kestrune::Core::SocketRegistry>();
    std::shared_ptr<Kestrune::Core::PresetManager> core =
        std::make_shared<Kestrune::Core::PresetManager>(&groups, repository, settings, &resolver, registry);
};
