#pragma once

#include "core/console/IChannel.h"
#include "core/session/IChannelLoadScope.h"
#include "tests/support/FakeChannelLoadScopeData.h"
#include "tests/support/RecordingSnapshotManager.h"
#include "tests/support/ui/ChannelListFixture.h"
#include "tests/support/ui/ControlScene.h"
#include "tests/support/ui/FakeUiModel.h"
#include "tests/support/ui/ProgramViewScene.h"
#include "ui/strip/AutomixerModel.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/ConsoleLimitMonitor.h"

#include <QColor>
#include <QQmlContext>
#include <QQuickItem>

#include <memory>
#include <vector>

// The scene tests of the channel views: the M40 console's real core channels with the
// interface's real channel list over them, and the views loaded with the root context objects
// they read; "consoleLimitMonitor" is the real facade over the console's own limits, the
// channel list is the session's ("uiModel.session.channels"), "snapshotManager" a recording
// manager whose signals a test emits, and a test's own QML reaches the channel list as
// "channels".
class ConsoleViewFixture : public ChannelListFixture
{
protected:
    explicit ConsoleViewFixture(std::shared_ptr<KestruneCore::IGangControllerFactory> gangControllerFactory = {})
        : ChannelListFixture(std::move(gangControllerFactory))
    {
        channels = channelLists.createChannelListFor(&session, &listOwner);
    }

    // One file of the program's resources, shown with the given initial properties.
    std::unique_ptr<ProgramViewScene> show(const char* file, const QVariantMap& initialProperties = {})
    {
        return std::make_unique<ProgramViewScene>(file, prepare(), initialProperties);
    }

    // A window of QML that places views and binds them to the console's channels.
    std::unique_ptr<ControlScene> scene(const QByteArray& body, const QSize& size = QSize(400, 400))
    {
        return std::make_unique<ControlScene>(body, prepare(), size);
    }

    // A view made outside any window, for checks that need no drawing: the scene items that
    // draw through textures shared by the process (meters, pan indicators) make those textures
    // in the first window that shows one, which would keep them from the drawing tests. The
    // body sees the program's QML at the resource root; the view lives as long as the fixture.
    QQuickItem* unshown(const QByteArray& body)
    {
        QObject* made = unshownEngine().load("import QtQuick 2.15\nimport \"qrc:/\"\n" + body);
        return qobject_cast<QQuickItem*>(made);
    }

    // The engine of the views made outside any window (its window stand-in and view stack).
    ControlsTestEngine& unshownEngine()
    {
        if (!m_engine) {
            m_engine = std::make_unique<ControlsTestEngine>();
            prepare()(*m_engine);
        }
        return *m_engine;
    }

    // The text of a view's item, empty for none.
    static QString textOf(const QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
    // The colour of a view's item, invalid for none.
    static QColor colorOf(const QQuickItem* item) { return item ? item->property("color").value<QColor>() : QColor(); }

    // The interface channel of a row of the list (inputs first, then buses, master, matrices,
    // control groups and solo channels).
    UserInterface::Channel* channel(int row) const { return channels->at(row); }

    // The first interface channel of a strip type in the list, or nullptr.
    UserInterface::Channel* firstOfType(KestruneTypes::StripType type) const
    {
        for (int row = 0; row < channels->count(); ++row) {
            if (channels->at(row)->type() == type)
                return channels->at(row);
        }
        return nullptr;
    }

    // Recalls a stored recall scope into a channel with the given parts recall-safe (not
    // loaded); the scope announces every flag, as after a session load.
    void recallSafes(UserInterface::Channel* strip, std::initializer_list<FakeChannelLoadScopeData::Flag> safe)
    {
        auto data = std::make_shared<FakeChannelLoadScopeData>();
        for (FakeChannelLoadScopeData::Flag flag : safe)
            data->flags[flag] = false;
        strip->target()->channelLoadScope()->setData(data);
        m_recallScopes.push_back(data);
    }

    std::function<void(ControlsTestEngine&)> prepare()
    {
        return [this](ControlsTestEngine& engine) {
            engine.rootContext()->setContextProperty(QStringLiteral("consoleLimitMonitor"), &limitMonitor);
            engine.rootContext()->setContextProperty(QStringLiteral("channels"), channels);
            engine.rootContext()->setContextProperty(QStringLiteral("snapshotManager"), &snapshots);
            engine.rootContext()->setContextProperty(QStringLiteral("automixer"), &automixer);
            // The store of the interface sockets, whose routes the route labels list.
            engine.rootContext()->setContextProperty(QStringLiteral("socketStorage"), &store);
            engine.uiModel().session()->setChannels(channels);
        };
    }

    QObject listOwner;
    UserInterface::ChannelList* channels = nullptr;
    UserInterface::ConsoleLimitMonitor limitMonitor{limits.get()};
    RecordingSnapshotManager snapshots;
    // The session's automixer ("automixer"), whose mixers A and B a test switches.
    Kestrune::UI::AutomixerModel automixer{automixerDevice};

private:
    std::unique_ptr<ControlsTestEngine> m_engine;
    std::vector<std::shared_ptr<FakeChannelLoadScopeData>> m_recallScopes;
};
