#pragma once

#include "tests/support/RecordingGlobalTapTempoControl.h"
#include "tests/support/ui/RecordingPreferenceSession.h"
#include "tests/ui/views/LayoutViewFixture.h"
#include "ui/layout/ChannelModel.h"
#include "ui/session/Preferences.h"
#include "ui/session/Session.h"

#include <QQmlContext>

// A core session whose view preferences change and signal as the core's do over a loaded
// record, with a loading flag a test switches and a global tap tempo.
class ChannelViewSession : public RecordingPreferenceSession
{
public:
    bool animateLayerChange() const override { return animate; }
    void setAnimateLayerChange(bool on) override
    {
        if (animate == on)
            return;
        animate = on;
        emit animateLayerChangeChanged();
    }
    KestruneCore::IGlobalTapTempoControl* globalTapTempoControl() const override { return &tapTempo; }

    void setLoading(bool on)
    {
        loading = on;
        emit sessionLoadingStateChanged(on);
    }

    bool animate = false;
    mutable RecordingGlobalTapTempoControl tapTempo;
};

// The layout views over an interface console ("uiModel") whose session is the one above: the
// console's real bank list, pinned channels and selection, and the preferences relayed from
// the core session as the session factory relays them.
class ChannelViewFixture : public LayoutViewFixture
{
protected:
    ChannelViewFixture()
    {
        viewSession.tapTempo.on = false;
        viewPreferences = new UserInterface::Preferences(&viewSession, nullptr, resolver, viewOwner);
        using KestruneCore::ISession;
        using UserInterface::Preferences;
        QObject::connect(&viewSession, &ISession::animateLayerChangeChanged, viewPreferences,
                         &Preferences::animateLayerChangeChanged);
        QObject::connect(&viewSession, &ISession::controlGroupSpillPositionChanged, viewPreferences,
                         &Preferences::cgSpillPositionChanged);
        QObject::connect(&viewSession, &ISession::auxesToFadersEnabledChanged, viewPreferences,
                         &Preferences::auxesToFadersEnabledChanged);
        QObject::connect(&viewSession, &ISession::disableSnapshotButtonsChanged, viewPreferences,
                         &Preferences::disableSnapshotButtonsChanged);
        viewUiSession = new UserInterface::Session(&viewSession, nullptr, nullptr, channels, uiSession->graphicEqModel(),
                                                   uiSession->effectModel(), nullptr, nullptr, nullptr, viewPreferences,
                                                   nullptr, viewOwner);
        QObject::connect(&viewSession, &ISession::sessionLoadingStateChanged, viewUiSession,
                         &UserInterface::Session::sessionLoadingStateChanged);
        viewConsole = new UserInterface::Console(nullptr, viewUiSession, &banks, &leftAnalyser, &rightAnalyser,
                                                 &consoleSettings, viewOwner);
    }

    // The interface objects over the session go while it is still there.
    ~ChannelViewFixture() override
    {
        delete viewConsole;
        delete viewUiSession;
        delete viewPreferences;
    }

    std::function<void(ControlsTestEngine&)> prepareView()
    {
        return [this](ControlsTestEngine& engine) {
            prepareLayout()(engine);
            engine.rootContext()->setContextProperty(QStringLiteral("uiModel"), viewConsole);
        };
    }

    std::unique_ptr<ProgramViewScene> showView(const char* file, const QVariantMap& initialProperties = {})
    {
        return std::make_unique<ProgramViewScene>(file, prepareView(), initialProperties);
    }

    std::unique_ptr<ControlScene> viewScene(const QByteArray& body, const QSize& size = QSize(400, 400))
    {
        return std::make_unique<ControlScene>(body, prepareView(), size);
    }

    ChannelViewSession viewSession;
    UserInterface::Preferences* viewPreferences = nullptr;
    UserInterface::Session* viewUiSession = nullptr;
    UserInterface::Console* viewConsole = nullptr;
};
