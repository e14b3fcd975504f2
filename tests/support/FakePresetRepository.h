#pragma once

#include "core/session/IPresetRepository.h"

#include <QStringList>

#include <algorithm>

#include <map>

// The preset table in memory: rows get ids from nextId up and keep their settings bytes.
// While refuseCreation is set no row is made (id 0); while refuseUpdate is set updates are
// not accepted. Every call is noted ("create <name>", "remove <id>", "update <id>").
class FakePresetRepository : public Kestrune::Core::IPresetRepository
{
public:
    struct Row
    {
        Kestrune::Core::PresetData preset;
        QByteArray data;
    };

    quint64 createPreset(const Kestrune::Core::PresetData& preset, const QByteArray& data) override
    {
        calls << QStringLiteral("create %1").arg(preset.name);
        if (refuseCreation)
            return 0;
        const quint64 id = nextId++;
        rows[id] = Row{preset, data};
        return id;
    }
    void removePreset(quint64 id) override
    {
        calls << QStringLiteral("remove %1").arg(id);
        rows.erase(id);
    }
    std::map<quint64, Kestrune::Core::PresetData> loadAllPresets() override
    {
        std::map<quint64, Kestrune::Core::PresetData> all;
        for (const auto& [id, row] : rows)
            all[id] = row.preset;
        return all;
    }
    QByteArray loadPresetData(quint64 id) override
    {
        const auto found = rows.find(id);
        return found == rows.end() ? QByteArray() : found->second.data;
    }
    bool update(quint64 id, const Kestrune::Core::PresetData& preset) override
    {
        calls << QStringLiteral("update %1").arg(id);
        const auto found = rows.find(id);
        if (refuseUpdate || found == rows.end())
            return false;
        // Type and settings stay as stored.
        const Kestrune::Core::PresetType type = found->second.preset.type;
        found->second.preset = preset;
        found->second.preset.type = type;
        return true;
    }

    // A stored row, as a session file would hold it.
    void store(quint64 id, const QString& name, const QByteArray& data = QByteArrayLiteral("{}"),
               const QString& group = QString())
    {
        Kestrune::Core::PresetData preset;
        preset.name = name;
        preset.group = group;
        rows[id] = Row{preset, data};
        nextId = std::max(nextId, id + 1);
    }

    std::map<quint64, Row> rows;
    quint64 nextId = 1;
    bool refuseCreation = false;
    bool refuseUpdate = false;
    QStringList calls;
};
