#pragma once

#include "ui/strip/Channel.h"
#include "ui/strip/SoloMembersModel.h"

namespace KestruneCore {
class ISoloChannel;
}

namespace UserInterface {

// The strip of one solo bus's solo channel: counts the soloed strips, lists those heard on
// its bus, tells the scene when its bus becomes the active one, and switches pre-fader
// listen and the solo mode.
class SoloChannel : public Channel
{
    Q_OBJECT
    Q_PROPERTY(int soloEnabledCount READ soloEnabledCount NOTIFY soloEnabledCountChanged)
    Q_PROPERTY(bool preFaderListenEnabled READ preFaderListenEnabled WRITE setPreFaderListenEnabled NOTIFY
                   preFaderListenEnabledChanged)
    Q_PROPERTY(UserInterface::SoloMembersModel* soloMembers READ soloMembers CONSTANT)
    Q_PROPERTY(SoloMode soloMode READ soloMode WRITE setSoloMode NOTIFY soloModeChanged)
    Q_PROPERTY(UserInterface::AudioReceiver* altSource READ altSource CONSTANT)

public:
    // Numbered as the core's solo modes.
    enum SoloMode
    {
        SingleSolo = 1,
        MultiSolo = 2
    };
    Q_ENUM(SoloMode)

    SoloChannel(KestruneCore::ISoloChannel* core, AudioReceiver* inputSockets, Input* input, Output* output,
                Insert* preInsert, Insert* postInsert, Equaliser* equaliser, MultiDynamics* multiDynamics,
                KeyedDynamics* keyedDynamics, const QList<ISoloable*>& soloables, ChannelScope* safes,
                ISocketProperitesScope* socketPropertiesScope, AudioReceiver* altSource, QObject* parent = nullptr);

    int soloEnabledCount() const;
    bool preFaderListenEnabled() const;
    void setPreFaderListenEnabled(bool enabled);
    SoloMembersModel* soloMembers() const;
    // A core mode other than multi solo reads as single solo.
    SoloMode soloMode() const;
    // Values other than the two modes are ignored.
    void setSoloMode(SoloMode mode);
    AudioReceiver* altSource() const;
    // The bus this solo channel plays: core solo 1, solo 2 and both read 0, 1 and 2.
    ISoloable::SoloBus soloBus() const;

    Q_INVOKABLE void clearSolos();

public slots:
    void checkSoloEnabledCount();

signals:
    void soloEnabledCountChanged();
    void preFaderListenEnabledChanged();
    void soloModeChanged();
    void soloActivated();

private slots:
    void masterSoloBusEnabledChanged();
    void soloBusEnabledChanged();

private:
    bool soloTwoHasSoloedStrip() const;

    KestruneCore::ISoloChannel* m_soloCore;
    const QList<ISoloable*> m_soloables;
    SoloMembersModel* m_soloMembers;
    AudioReceiver* m_altSource;
    int m_soloEnabledCount = 0;
};

} // namespace UserInterface
