#pragma once

#include "core/session/PresetCreationScope.h"
#include "core/session/PresetType.h"

#include <QString>
#include <QtGlobal>
#include <QtPlugin>

#include <memory>

namespace Kestrune::Core {

class ICopyableChannel;

// One preset of the open session as the interface lists, edits and pastes it.
class IPreset
{
public:
    virtual ~IPreset() = default;

    virtual PresetType type() const = 0;
    virtual PresetCreationScope creationScope() const = 0;
    virtual quint16 subType() const = 0;
    virtual QString name() const = 0;
    virtual QString group() const = 0;
    virtual QString notes() const = 0;
    // How many presets were held when this one was added; never renumbered.
    virtual quint16 order() const = 0;
    // Type, sub type, id and order never change.
    virtual void update(const QString& name, const QString& group, const QString& notes,
                        PresetCreationScope creationScope) = 0;
    // A copy source made from the stored settings; null for a preset of another type or
    // settings that are no channel preset.
    virtual std::unique_ptr<ICopyableChannel> channelPreset() const = 0;
};

} // namespace Kestrune::Core

Q_DECLARE_INTERFACE(Kestrune::Core::IPreset, "IPreset")
