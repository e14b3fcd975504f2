#pragma once

#include "core/console/GangableChannel.h"
#include "core/console/IInputChannel.h"
#include "core/processing/MixerType.h"

#include <memory>

namespace Kestrune::Core {
class IAutomixer;
}

namespace KestruneCore {

// An input channel of the console. Besides the gangable channel it keeps its receiver, the
// recording insert, and the automixer state: the wished membership and weight, stored and
// recalled, and the membership actually sent to the automixer, which follows from the wish,
// the channel's width and the automixer's device and mixer switches.
class InputChannel : public GangableChannel<IInputChannel>
{
    Q_OBJECT

public:
    InputChannel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber,
                 IAudioReceiver* inputSockets, IInput* input, IValvora* valvora, IOutput* output, IInsert* insertA,
                 IInsert* insertB, IInsert* recordingInsert, IEqualiser* equaliser,
                 IMultiBandDynamics* multiBandDynamics, IKeyedDynamics* keyedDynamics,
                 Kestrune::Core::IPanner* panner, IChannelBusSends* busSends, IChannelLoadScope* channelLoadScope,
                 const std::shared_ptr<IGangControllerFactory>& gangControllerFactory,
                 std::shared_ptr<Kestrune::Core::IAutomixer> automixer, std::shared_ptr<IMeter> automixerShareMeter,
                 QObject* parent = nullptr);

    IAudioReceiver* inputSockets() const override;
    IInsert* recordingInsert() const override;
    bool automixerActive() const override;
    std::shared_ptr<IMeter> automixerShareMeter() const override;

    const Kestrune::Core::ICopyableAudioReceiver* copyableInputSockets() const override;
    const Kestrune::Core::ICopyableInsert* copyableRecordingInsert() const override;
    Kestrune::Core::AutomixerMode automixMode() const override;
    float automixWeight() const override;

    ChannelType type() const override;
    ChannelType channelType() const override;
    Kestrune::Core::ChannelCopyScope scope() const override;
    Kestrune::Core::ChannelMode defaultStereoState() const override;
    QString defaultName() const override;
    void setDefaults() override;
    void copy(const Kestrune::Core::ICopyableChannel& source, const Kestrune::Core::ChannelCopyScope& scope,
              Kestrune::Core::ICopyLimitReporter* reporter) override;
    bool audioModeSetter(const Kestrune::Core::ChannelMode& mode) override;

public slots:
    void updateAutomixerModeForEngine();
    void resetAutomixerWeightForMixer(Kestrune::Core::MixerType mixer);
    void resetAutomixerWeight();
    void onAutomixerDeviceChanged();

private:
    void sendAutomixerModeToEngine(bool stereo);

    IAudioReceiver* m_inputSockets;
    IInsert* m_recordingInsert;
    std::shared_ptr<Kestrune::Core::IAutomixer> m_automixer;
    std::shared_ptr<IMeter> m_automixerShareMeter;
    Kestrune::Core::AutomixerMode m_engineAutomixMode = Kestrune::Core::AutomixerMode::MixerOff;
    bool m_automixerActive = false;
};

} // namespace KestruneCore
