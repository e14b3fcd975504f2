#pragma once

#include "tests/support/ui/FakeUiChannelResolver.h"
#include "tests/support/ui/RecordingPreferenceSession.h"
#include "ui/session/Preferences.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/EffectModel.h"
#include "ui/strip/GlobalTapTempoControl.h"
#include "ui/strip/GraphicEqModel.h"
#include "ui/strip/MatrixInputModel.h"

#include <QObject>

#include <memory>

// The "session" of the scene tests' "uiModel": the real preferences over a recording core
// session, whose change signals reach the preferences the way the interface session relays
// them.
class FakeUiSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::Preferences* preferences READ preferences CONSTANT)
    Q_PROPERTY(bool sessionLoading MEMBER m_sessionLoading NOTIFY sessionLoadingChanged)
    Q_PROPERTY(UserInterface::ChannelList* channels MEMBER m_channels NOTIFY channelsChanged)
    Q_PROPERTY(UserInterface::EffectModel* effectModel READ effectModel CONSTANT)
    Q_PROPERTY(UserInterface::GraphicEqModel* graphicEqModel READ graphicEqModel CONSTANT)
    Q_PROPERTY(UserInterface::GlobalTapTempoControl* globalTapTempoControl READ globalTapTempoControl CONSTANT)
    Q_PROPERTY(UserInterface::MatrixInputModel* matrixInputs READ matrixInputModel CONSTANT)

public:
    explicit FakeUiSession(QObject* parent = nullptr)
        : QObject(parent)
    {
        using Core = KestruneCore::ISession;
        using UserInterface::Preferences;
        connect(&core, &Core::auxesToFadersEnabledChanged, &m_preferences, &Preferences::auxesToFadersEnabledChanged);
        connect(&core, &Core::automixerWeightsOnFadersChanged, &m_preferences,
                &Preferences::automixerWeightsOnFadersChanged);
        connect(&core, &Core::disableSnapshotButtonsChanged, &m_preferences,
                &Preferences::disableSnapshotButtonsChanged);
        connect(&core, &Core::disableMasterMuteButtonChanged, &m_preferences,
                &Preferences::disableMasterMuteButtonChanged);
        connect(&core, &Core::doubleTapFlattensEqBandChanged, &m_preferences,
                &Preferences::doubleTapFlattensEqBandChanged);
        connect(&core, &Core::soloAssignsAuxesToFadersChanged, &m_preferences,
                &Preferences::soloAssignsAuxesToFadersChanged);
        connect(&core, &Core::soloOnChannelBusSetupSelectChanged, &m_preferences,
                &Preferences::soloOnChannelBusSetupSelectChanged);
    }

    UserInterface::Preferences* preferences() { return &m_preferences; }
    UserInterface::EffectModel* effectModel() const { return effects; }
    UserInterface::GraphicEqModel* graphicEqModel() const { return graphicEqs; }
    UserInterface::GlobalTapTempoControl* globalTapTempoControl() const { return tapTempo; }
    UserInterface::MatrixInputModel* matrixInputModel() const { return matrixInputs; }

    // A session or snapshot being loaded, as a test says.
    void setSessionLoading(bool loading)
    {
        if (m_sessionLoading == loading)
            return;
        m_sessionLoading = loading;
        emit sessionLoadingChanged();
    }

    // The session's channel list, none until a test gives one.
    void setChannels(UserInterface::ChannelList* channels)
    {
        m_channels = channels;
        emit channelsChanged();
    }

    // What the preferences handed to the core, and the values it keeps.
    RecordingPreferenceSession core;
    // The session's effect slots, graphic equalisers and tap tempo, none unless a test hands
    // them in before the views load.
    UserInterface::EffectModel* effects = nullptr;
    UserInterface::GraphicEqModel* graphicEqs = nullptr;
    UserInterface::GlobalTapTempoControl* tapTempo = nullptr;
    // The session's matrix inputs, none unless a test hands them in before the views load.
    UserInterface::MatrixInputModel* matrixInputs = nullptr;

signals:
    void sessionLoadingChanged();
    void channelsChanged();

private:
    bool m_sessionLoading = false;
    UserInterface::ChannelList* m_channels = nullptr;
    UserInterface::Preferences m_preferences{&core, nullptr, std::make_shared<FakeUiChannelResolver>(), nullptr};
};
