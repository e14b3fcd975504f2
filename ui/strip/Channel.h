#pragma once

#include "ui/scene/enums/KestruneTypes.h"

#include "core/console/ChannelType.h"

#include <QObject>
#include <QString>

#include <memory>

namespace KestruneCore {
class IChannel;
}

namespace Kestrune::Core {
class ICopyableChannel;
}

namespace Kestrune::UI {
class ChannelCopyMonitor;
class ChannelCopyScopeModel;
class Preset;
} // namespace Kestrune::UI
namespace KestruneDatabase {
class IUiChannelData;
}

namespace Kestrune::UI {
class ChannelAutoMixer;
}

namespace UserInterface {

class AudioReceiver;
class ChannelBusSends;
class ChannelScope;
class Equaliser;
class GroupMembersModel;
class ISocketProperitesScope;
class Input;
class Insert;
class KeyedDynamics;
class MultiDynamics;
class Output;
class Valvora;

// The scene's strip of one core channel: the core channel it shows, the facades of its blocks
// and its place in the bank layout; the strip's controls are added over it.
class Channel : public QObject
{
    Q_OBJECT

public:
    // The width of the channel, numbered as the core numbers it.
    enum ChannelMode
    {
        Mono = 0,
        Stereo = 1,
        LCR = 2,
        LRM = 3
    };
    Q_ENUM(ChannelMode)

    explicit Channel(KestruneCore::IChannel* core, QObject* parent = nullptr);

    // The core channel behind the strip; never owned.
    KestruneCore::IChannel* target() const;

    // The strip with the facades of its blocks, each null where the channel kind has none.
    Channel(KestruneCore::IChannel* core, AudioReceiver* inputSockets, Input* input, Valvora* valvora, Output* output,
            Insert* preInsert, Insert* postInsert, Insert* recordingInsert, Equaliser* equaliser,
            MultiDynamics* multiDynamics, KeyedDynamics* keyedDynamics, ChannelBusSends* sends,
            GroupMembersModel* members, ChannelScope* safes, ISocketProperitesScope* socketPropertiesScope,
            Kestrune::UI::ChannelAutoMixer* automixer, QObject* parent = nullptr);

    virtual KestruneTypes::StripType type() const;
    // Empty without a core channel.
    QString name() const;
    // Mono without a core channel.
    ChannelMode stereoMode() const;
    quint16 channelNumber() const;
    KestruneCore::ChannelType coreChannelType() const;

    AudioReceiver* inputSockets() const;
    Input* input() const;
    Valvora* valvora() const;
    Output* output() const;
    Insert* preProcessingInsert() const;
    Insert* postProcessingInsert() const;
    Insert* recordingInsert() const;
    Equaliser* equaliser() const;
    MultiDynamics* multiDynamics() const;
    KeyedDynamics* keyedDynamics() const;
    ChannelBusSends* sends() const;
    GroupMembersModel* groupMembers() const;
    ChannelScope* safes() const;
    ISocketProperitesScope* socketPropertiesScope() const;
    Kestrune::UI::ChannelAutoMixer* channelAutomixer() const;

    // The strip's place in the bank layout lives in its stored record; without one (or once it
    // has gone) the getters read -1 and the setters do nothing.
    void setData(std::weak_ptr<KestruneDatabase::IUiChannelData>&& data);
    int indexInBank() const;
    void setIndexInBank(int index);
    int assignedBankNumber() const;
    void setAssignedBankNumber(int number);
    int pinnedIndex() const;
    void setPinnedIndex(int index);

    // Copying and presets.
    // The channel's current settings as a copy source; null without a core channel.
    Kestrune::Core::ICopyableChannel* asCopyable() const;
    // Takes over from `from` what the scope model selects of what `from` offers; a block
    // that finds the console's resources used up tells the monitor.
    Q_INVOKABLE void copy(UserInterface::Channel* from, Kestrune::UI::ChannelCopyScopeModel* scope,
                          Kestrune::UI::ChannelCopyMonitor* monitor);
    // The same with the preset's settings as the source.
    Q_INVOKABLE void load(Kestrune::UI::Preset* preset, Kestrune::UI::ChannelCopyScopeModel* scope,
                          Kestrune::UI::ChannelCopyMonitor* monitor);

signals:
    void indexInBankChanged();
    void assignedBankNumberChanged();

private:
    KestruneCore::IChannel* m_core;
    AudioReceiver* m_inputSockets = nullptr;
    Input* m_input = nullptr;
    Valvora* m_valvora = nullptr;
    Output* m_output = nullptr;
    Insert* m_preInsert = nullptr;
    Insert* m_postInsert = nullptr;
    Insert* m_recordingInsert = nullptr;
    Equaliser* m_equaliser = nullptr;
    MultiDynamics* m_multiDynamics = nullptr;
    KeyedDynamics* m_keyedDynamics = nullptr;
    ChannelBusSends* m_sends = nullptr;
    GroupMembersModel* m_members = nullptr;
    ChannelScope* m_safes = nullptr;
    ISocketProperitesScope* m_socketPropertiesScope = nullptr;
    Kestrune::UI::ChannelAutoMixer* m_automixer = nullptr;
    std::weak_ptr<KestruneDatabase::IUiChannelData> m_data;
};

} // namespace UserInterface
