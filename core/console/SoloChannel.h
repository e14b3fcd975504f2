#pragma once

#include "core/console/AudioChannel.h"
#include "core/console/ISoloBus.h"
#include "core/console/ISoloChannel.h"

#include <vector>

namespace KestruneCore {

class IAudioReceiver;

// One of the two solo buses. It listens to every soloable channel, keeps the global solo
// state (shared knowledge of both solo channels: on at the first solo anywhere, off when
// the last one goes), and in single-solo mode un-solos the other channels of its bus. The
// channel itself never reports a solo or a mute.
class SoloChannel : public AudioChannel<ISoloChannel>, public ISoloBus
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::ISoloBus)

public:
    static constexpr bool DefaultPreFaderListenEnabled = true;
    static constexpr SoloMode DefaultSoloMode = SoloMode::MultiSolo;

    SoloChannel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber,
                IInput* input, IOutput* output, IInsert* insertA, IInsert* insertB, IEqualiser* equaliser,
                IMultiBandDynamics* multiBandDynamics, IKeyedDynamics* keyedDynamics,
                Kestrune::Core::IPanner* panner, IAudioReceiver* noSoloSource, SoloBusType soloBus,
                std::vector<ISoloable*> members, IChannelLoadScope* channelLoadScope, QObject* parent = nullptr);

    ChannelType type() const override;
    ChannelType channelType() const override;
    bool soloed() const override;
    void setSoloed(bool soloed) override;
    bool muted() const override;
    void setMuted(bool muted) override;
    Kestrune::Core::ChannelMode defaultStereoState() const override;
    QString defaultName() const override;
    Kestrune::Core::ChannelCopyScope scope() const override;
    float gainPropertySetter(const float& gain) override;
    bool audioModeSetter(const Kestrune::Core::ChannelMode& mode) override;
    void setDefaults() override;

    IAudioReceiver* noSoloSource() const override;
    bool preFaderListenEnabled() const override;
    void setPreFaderListenEnabled(bool enabled) override;
    SoloBusType soloBus() const override;
    SoloMode soloMode() const override;
    void setSoloMode(SoloMode mode) override;
    unsigned int totalNumberOfSoloedChannelsInAllBusses() override;

    void soloableSoloStateChanged(ISoloable* soloable, bool soloed) override;

    // Un-solos every directly soloed member of this bus but the exception. A solo held by a
    // control group clears nothing.
    void clearSolosOnSoloBus(const ISoloable* exception = nullptr);
    bool isPartOfThisSoloBus(const ISoloable* soloable) const;

private:
    IAudioReceiver* m_noSoloSource;
    bool m_preFaderListenEnabled = DefaultPreFaderListenEnabled;
    const SoloBusType m_soloBus;
    const std::vector<ISoloable*> m_members;
    SoloMode m_soloMode = DefaultSoloMode;
    bool m_globalSoloState = false;
};

} // namespace KestruneCore
