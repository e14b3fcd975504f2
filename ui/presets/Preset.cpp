/*
 * Wraps a core preset for QML: type, texts and colour are read from the core object at each call,
 * and only the selection flag is stored here. The core pointer is not owned. Once forgetCoreObject
 * clears it, the getters answer with defaults, so that call has to come before the core destroys
 * the preset.
 */
#include "ui/presets/Preset.h"

#include "core/console/ICopyableChannel.h"
#include "core/session/IPreset.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/enums/KestruneTypes.h"

namespace Kestrune::UI {

namespace {

// The channel kind of a channel preset sits in the low byte of its sub-type, the bus mode
// of a bus in the high byte.
constexpr quint16 ChannelKindMask = 0x00FF;
// The lowest sub-type with a non-zero high byte.
constexpr quint16 GroupBusSubType = 0x0100;

// Compared with the low byte of the core's sub-type, so the numbers must match those the core
// stores.
enum ChannelKind : quint16
{
    InputKind = 0,
    BusKind = 1,
    ControlGroupKind = 2,
    MasterKind = 3,
    MatrixKind = 4,
    SoloKind = 5,
};

// The strip type whose palette colour shows that sub-type; 0 when none does.
int stripTypeOf(quint16 subType)
{
    switch (subType & ChannelKindMask) {
    case InputKind:
        return KestruneTypes::StripTypeInput;
    case BusKind:
        // Tests the whole sub-type, not the masked one: 0x0001 is below 0x0100 and gives Aux,
        // while 0x0101 has the same low byte and gives Group.
        return subType < GroupBusSubType ? KestruneTypes::StripTypeAux : KestruneTypes::StripTypeGroup;
    case ControlGroupKind:
        return KestruneTypes::StripTypeControlGroup;
    case MasterKind:
        return KestruneTypes::StripTypeMaster;
    case MatrixKind:
        return KestruneTypes::StripTypeMatrix;
    case SoloKind:
        return KestruneTypes::StripTypeSolo;
    default:
        return 0;
    }
}

} // namespace

Preset::Preset(Kestrune::Core::IPreset* preset, QObject* parent)
    : QObject(parent)
    , m_preset(preset)
{
}

Preset::~Preset() = default;

Preset::PresetType Preset::type() const
{
    // The cast relies on equal numbering in both enums. An empty wrapper answers Channel as well,
    // so the type alone does not show that a core preset is there; color() tests the pointer for
    // that reason.
    return m_preset ? static_cast<PresetType>(m_preset->type()) : Channel;
}

Preset::PresetCreationScope Preset::creationScope() const
{
    return m_preset ? static_cast<PresetCreationScope>(m_preset->creationScope()) : ChannelScope;
}

QColor Preset::color() const
{
    if (!m_preset || type() != Channel)
        return {};
    const int stripType = stripTypeOf(m_preset->subType());
    return stripType ? ConsoleColors::instance()->channelColor(stripType) : QColor();
}

QString Preset::name() const
{
    return m_preset ? m_preset->name() : QString();
}

QString Preset::group() const
{
    return m_preset ? m_preset->group() : QString();
}

QString Preset::notes() const
{
    return m_preset ? m_preset->notes() : QString();
}

bool Preset::selected() const
{
    return m_selected;
}

void Preset::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit selectedChanged();
}

Kestrune::Core::IPreset* Preset::asCoreObject() const
{
    return m_preset;
}

std::unique_ptr<Kestrune::Core::ICopyableChannel> Preset::asChannelCopyable() const
{
    // The caller owns the returned object.
    return m_preset ? m_preset->channelPreset() : nullptr;
}

void Preset::forgetCoreObject()
{
    // No signal is sent, and the properties read from the core are CONSTANT, so bindings are not
    // evaluated again because of this.
    m_preset = nullptr;
}

} // namespace Kestrune::UI
