#pragma once

#include "core/session/PresetData.h"

#include <QByteArray>
#include <QtGlobal>

#include <map>

namespace Kestrune::Core {

// The presets of the open session file.
class IPresetRepository
{
public:
    virtual ~IPresetRepository() = default;

    // Answers the new id at once; the row is written later. 0 when no id can be had.
    virtual quint64 createPreset(const PresetData& preset, const QByteArray& data) = 0;
    virtual void removePreset(quint64 id) = 0;
    // Every preset but its settings; on a failed read, the presets read so far.
    virtual std::map<quint64, PresetData> loadAllPresets() = 0;
    // The stored settings; empty when there is no such preset or they cannot be read.
    virtual QByteArray loadPresetData(quint64 id) = 0;
    // Changes everything but the type and the settings.
    virtual bool update(quint64 id, const PresetData& preset) = 0;
};

} // namespace Kestrune::Core
