#pragma once

#include "core/session/PresetCreationScope.h"
#include "core/session/PresetType.h"

#include <QString>
#include <QtGlobal>

namespace Kestrune::Core {

// The description of one stored preset; its settings travel apart, as bytes.
struct PresetData
{
    PresetType type = PresetType::Channel;
    // Low byte: the source channel's type; high byte: its bus mode on a bus channel.
    quint16 subType = 0;
    PresetCreationScope creationScope = PresetCreationScope::ChannelScope;
    QString name;
    QString group;
    QString notes;
};

} // namespace Kestrune::Core
