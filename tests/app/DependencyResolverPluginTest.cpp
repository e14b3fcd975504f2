/*
 * Checks how the resolver brings up the two plug-in hosts, one for the core and one for the
 * interface. The core host lives in the plug-in thread and loads there after resolve has returned,
 * so its result is polled for with eventually. The other tests cover asking for the interface host
 * first, passing on the console's address, and cutting the core host's connections when the
 * resolver goes.
 */
#include "tests/support/QStringPrinter.h"

#include "tests/app/StartedRootFixture.h"

#include "app/ConsoleStatus.h"
#include "plugins/IPluginManager.h"
#include "plugins/PluginManager.h"
#include "plugins/ui/PluginListModel.h"
#include "plugins/ui/PluginManager.h"
#include "tests/support/LogCapture.h"
#include "ui/SingletonResolver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QHostAddress>
#include <QThread>

#include <functional>

namespace {

using DependencyResolverPluginTest = StartedRootFixture;

constexpr int PluginLoadWaitMs = 5000;

// Polls until the condition holds or the time is up. The condition is tried before the deadline,
// so one that already holds returns at once. Handling events between tries lets calls queued to
// this thread arrive, and with 5 ms of sleep each time there are at most about 1000 tries in 5000
// ms.
bool eventually(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(PluginLoadWaitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return true;
}

TEST_F(DependencyResolverPluginTest, TheCoreHostIsBuiltOnceInPluginThreadAndLoadsThere)
{
    start();
    // Has to exist before the host is resolved, because the message checked below comes from the
    // plug-in thread and could be logged at any time after that.
    LogCapture log;
    ASSERT_FALSE(resolver->pluginThread()->isRunning());

    Kestrune::Core::IPluginManager* host = resolver->resolve<Kestrune::Core::IPluginManager>(owner.get());
    ASSERT_TRUE(host);
    EXPECT_TRUE(resolver->pluginThread()->isRunning());
    EXPECT_EQ(resolver->pluginThread()->objectName(), QStringLiteral("PluginThread"));
    EXPECT_EQ(host->thread(), resolver->pluginThread());
    // A QObject must live in the same thread as its parent, so the host cannot belong to the owner
    // that was passed in.
    EXPECT_EQ(host->parent(), nullptr);
    // The storage side it needs was built on the way, under the given parent.
    EXPECT_EQ(made<KestruneCore::SnapshotManager>().size(), 1);
    EXPECT_EQ(made<UserInterface::SessionManager>().size(), 1);

    EXPECT_EQ(resolver->resolve<Kestrune::Core::IPluginManager>(nullptr), host);

    // Loading goes on in the plug-in thread after the hand-over, once.
    ASSERT_TRUE(eventually([host] { return host->pluginsLoaded(); }));
    // Naming the folder in the expected message ties it to this test's home. Exactly one such
    // message means that loading ran once.
    const QString pluginFolder = QDir(home.path()).filePath(QStringLiteral(".plugins"));
    EXPECT_EQ(log.messages(QtDebugMsg).filter(QStringLiteral("No plugins found from: \"%1\"").arg(pluginFolder)).size(), 1)
        << log.messages().join('\n').toStdString();
    // With no plug-ins loaded, the disconnect below leaves nothing to unload. Its result is the
    // check: it is true only if the connection was there.
    EXPECT_EQ(host->plugins(), 0);

    // The plug-ins stop in that thread as it ends.
    EXPECT_TRUE(QObject::disconnect(resolver->pluginThread(), &QThread::finished, host,
                                    &Kestrune::Core::IPluginManager::unloadPlugins));
}

TEST_F(DependencyResolverPluginTest, TheInterfaceHostFirstStillBringsTheCoreHostUp)
{
    start();
    Kestrune::UI::IPluginManager* host = resolver->resolve<Kestrune::UI::IPluginManager>(owner.get());
    ASSERT_TRUE(host);
    // Checked before the core host is asked for, since that request could start the thread by
    // itself.
    EXPECT_TRUE(resolver->pluginThread()->isRunning());
    Kestrune::Core::IPluginManager* coreHost = resolver->resolve<Kestrune::Core::IPluginManager>(owner.get());
    EXPECT_EQ(coreHost->thread(), resolver->pluginThread());
    EXPECT_EQ(resolver->resolve<Kestrune::UI::IPluginManager>(nullptr), host);

    // The scene's plug-in list reaches it through the access point.
    EXPECT_EQ(Kestrune::UI::SingletonResolver::instance().resolve<Kestrune::UI::IPluginManager>(), host);
    // The list is given no host; it has to find the same one through the SingletonResolver.
    Kestrune::UI::PluginListModel list;
    EXPECT_EQ(list.rowCount(), host->plugins());
}

TEST_F(DependencyResolverPluginTest, TheConsolesNewAddressReachesTheInterfaceHost)
{
    start();
    auto* host = dynamic_cast<Kestrune::UI::PluginManager*>(resolver->resolve<Kestrune::UI::IPluginManager>(owner.get()));
    ASSERT_TRUE(host);
    auto* status = resolver->resolve<Kestrune::UI::ConsoleStatus>(owner.get());
    // The host must already have the current address, not only later changes.
    EXPECT_EQ(host->consoleIpAddress(), status->currentIpAddress());

    const QHostAddress address(QStringLiteral("10.20.30.40"));
    // The signal is emitted by hand, which leaves the status's own address as it is. The check
    // follows without running events, so the host must take the address during the emit.
    emit status->ipAddressChanged(address);
    EXPECT_EQ(host->consoleIpAddress(), address);
}

TEST_F(DependencyResolverPluginTest, ReleasingTheCoreHostCutsItsConnectionsAtOnce)
{
    start();
    // A QPointer, because the host may be deleted in its own thread once the resolver is gone; it
    // then turns null.
    QPointer<Kestrune::Core::IPluginManager> host = resolver->resolve<Kestrune::Core::IPluginManager>(owner.get());
    ASSERT_TRUE(host);
    QObject listener;
    // The empty lambda is only a probe: what matters is whether this connection still exists after
    // the release.
    QObject::connect(host.data(), &Kestrune::Core::IPluginManager::dataSentFromPlugin, &listener, [] {});

    resolver.reset();
    // Its deletion is left to its own thread; whether it is still there or not, nobody hears it.
    if (host) {
        // disconnect returns false when it finds nothing to remove, so false means that the
        // release had already cut the connection.
        EXPECT_FALSE(QObject::disconnect(host.data(), &Kestrune::Core::IPluginManager::dataSentFromPlugin, &listener,
                                         nullptr));
    }
}

} // namespace
