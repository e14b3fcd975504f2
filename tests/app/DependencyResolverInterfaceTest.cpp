/*
 * Checks what the resolver hands out for the user interface once start() has run. Shared services
 * must be one object whichever parent is passed, whereas createUiConsoleFactory must give a new
 * tree on each call. The other tests check the wiring between services: routing with the solo
 * channels, the exo controller with the port model, and the core preset manager with the preset
 * groups. made<T>() gives the objects of a type that exist, which uncovers a second one that
 * resolve alone would not show.
 */
#include "tests/support/QStringPrinter.h"

#include "tests/app/StartedRootFixture.h"

#include "core/io/IExoPort.h"
#include "core/session/IGpioController.h"
#include "core/session/IPresetManager.h"
#include "ui/exo/ExoCard.h"
#include "ui/exo/ExoController.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/IOModel.h"
#include "ui/io/ISocketFactory.h"
#include "ui/io/ISocketStore.h"
#include "ui/io/Port.h"
#include "ui/io/PortModel.h"
#include "ui/layout/BankManager.h"
#include "ui/layout/ChannelAssigner.h"
#include "ui/layout/Console.h"
#include "ui/layout/ConsoleFactory.h"
#include "ui/layout/UiSharedViewState.h"
#include "ui/presets/OrderedPresetGroupModel.h"
#include "ui/presets/PresetGroupsModel.h"
#include "ui/presets/PresetManager.h"
#include "ui/routing/RoutingManager.h"
#include "ui/session/Session.h"
#include "ui/session/SessionFactory.h"
#include "ui/settings/DesktopSettings.h"
#include "ui/strip/ChannelFactory.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/GangManager.h"
#include "ui/strip/GpioController.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/MeterFactory.h"
#include "ui/strip/SoloChannel.h"

#include <QSet>
#include <QSignalSpy>

namespace {

using DependencyResolverInterfaceTest = StartedRootFixture;

// The first request builds the service under its parent; a later one with another parent
// gets the same object.
template<typename T>
T* expectOneObject(DependencyResolver& resolver, QObject* first, QObject* second)
{
    // The type name goes into each message because a failure here is reported at the same line for
    // every service.
    T* built = resolver.resolve<T>(first);
    EXPECT_TRUE(built) << typeid(T).name();
    EXPECT_EQ(resolver.resolve<T>(second), built) << typeid(T).name();
    return built;
}

TEST_F(DependencyResolverInterfaceTest, EveryInterfaceServiceIsOneObjectWhateverTheParent)
{
    start();
    // Stands in as the parent of each later request. It must stay without children, as checked at
    // the end.
    QObject other;
    QObject* first = owner.get();

    // The settings are reachable under two interfaces, ConsoleSettingsBase and IConsoleSettings.
    // Both must lead to the same DesktopSettings, or a change made through one would not be seen
    // through the other.
    auto* settings = expectOneObject<Kestrune::UI::ConsoleSettingsBase>(*resolver, first, &other);
    EXPECT_TRUE(dynamic_cast<Kestrune::UI::DesktopSettings*>(settings));
    EXPECT_EQ(resolver->resolve<Kestrune::UI::IConsoleSettings>(&other), settings);
    EXPECT_EQ(made<Kestrune::UI::DesktopSettings>().size(), 1);

    expectOneObject<UserInterface::Console>(*resolver, first, &other);
    expectOneObject<UserInterface::IMeterFactory>(*resolver, first, &other);
    expectOneObject<UserInterface::ISocketStore>(*resolver, first, &other);
    expectOneObject<UserInterface::ISocketFactory>(*resolver, first, &other);
    expectOneObject<UserInterface::IOModel>(*resolver, first, &other);
    expectOneObject<Kestrune::UI::ExoController>(*resolver, first, &other);
    expectOneObject<Kestrune::UI::RoutingManager>(*resolver, first, &other);
    expectOneObject<UserInterface::SessionManager>(*resolver, first, &other);
    expectOneObject<UserInterface::BankManager>(*resolver, first, &other);
    expectOneObject<UserInterface::GangManager>(*resolver, first, &other);
    expectOneObject<Kestrune::UI::UiSharedViewState>(*resolver, first, &other);
    auto* groups = expectOneObject<Kestrune::UI::PresetGroupsModel>(*resolver, first, &other);
    auto* ordered = expectOneObject<Kestrune::UI::OrderedPresetGroupModel>(*resolver, first, &other);
    // The ordered model has to sit on the shared groups model, so that both present the same data.
    EXPECT_EQ(ordered->sourceModel(), groups);
    expectOneObject<Kestrune::UI::PresetManager>(*resolver, first, &other);
    expectOneObject<Kestrune::UI::GpioController>(*resolver, first, &other);

    // One interface console, built by one factory tree.
    EXPECT_EQ(made<UserInterface::Console>().size(), 1);
    EXPECT_EQ(made<UserInterface::ConsoleFactory>().size(), 1);
    // A service built under the second parent would be deleted with it at the end of the test,
    // while the resolver still handed it out.
    EXPECT_TRUE(other.children().isEmpty());
}

TEST_F(DependencyResolverInterfaceTest, TheRoutingManagerProtectsTheAlternativeSourcesOfBothSoloBuses)
{
    start();
    auto* routing = resolver->resolve<Kestrune::UI::RoutingManager>(owner.get());
    ASSERT_TRUE(routing);

    UserInterface::ChannelList* channels =
        resolver->resolve<UserInterface::Console>(owner.get())->session()->channels();
    // The order counts, since lists are compared item by item: left then right of solo bus 1, then
    // left and right of solo bus 2.
    QList<UserInterface::ReceiverSocket*> expected;
    for (UserInterface::Channel* channel : {channels->soloChannel1(), channels->soloChannel2()}) {
        auto* solo = qobject_cast<UserInterface::SoloChannel*>(channel);
        // The cast gives null for a channel of another kind, so this stops the test before
        // altSource is used.
        ASSERT_TRUE(solo && solo->altSource());
        expected << solo->altSource()->leftSocket() << solo->altSource()->rightSocket();
    }
    EXPECT_EQ(routing->protectedReceivers(), expected);
    // Guards the comparison above against passing for the wrong reason: if both buses shared one
    // source, the list would still have four entries but the set only two.
    EXPECT_EQ(QSet<UserInterface::ReceiverSocket*>(expected.begin(), expected.end()).size(), 4);
    EXPECT_FALSE(expected.contains(nullptr));
}

TEST_F(DependencyResolverInterfaceTest, TheInterfaceExoControllerListsOnlyTheExpansionPorts)
{
    start();
    auto* exo = resolver->resolve<Kestrune::UI::ExoController>(owner.get());
    ASSERT_TRUE(exo);
    // The expected list is worked out from the port model itself, in row order, and not from a
    // fixed number of ports.
    UserInterface::PortModel* ports = resolver->resolve<UserInterface::IOModel>(owner.get())->ports();

    QList<UserInterface::Port*> expansionPorts;
    for (int row = 0; row < ports->rowCount(); ++row) {
        UserInterface::Port* port = ports->portAt(row);
        // The core port behind the interface port decides: it counts as an expansion port if it
        // implements IExoPort.
        if (dynamic_cast<Kestrune::Core::IExoPort*>(port->corePort()))
            expansionPorts << port;
    }
    // Together with the next check this makes sure that the console has both kinds of port.
    // Otherwise a controller that listed nothing, or listed everything, could pass.
    ASSERT_FALSE(expansionPorts.isEmpty());
    ASSERT_LT(expansionPorts.size(), ports->rowCount()) << "the console has other ports too";

    // The counts must agree before the loop, which uses the controller's row as an index into the
    // expected list.
    ASSERT_EQ(exo->rowCount(), expansionPorts.size());
    for (int row = 0; row < exo->rowCount(); ++row) {
        SCOPED_TRACE(row);
        auto* port = exo->data(exo->index(row), Qt::DisplayRole).value<UserInterface::Port*>();
        EXPECT_EQ(port, expansionPorts[row]);
        // Each port holds its card model.
        EXPECT_EQ(port->findChildren<Kestrune::UI::ExoCard*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }
}

// Two calls, two trees: only the cached meter factory (and the resolved socket factory,
// console state and settings) are shared.
TEST_F(DependencyResolverInterfaceTest, EachInterfaceConsoleFactoryIsANewTreeOverTheOneMeterFactory)
{
    start();
    // Resolved before either tree exists, so that the meter factory gets the owner as its parent
    // and not one of the trees.
    UserInterface::IMeterFactory* meters = resolver->resolve<UserInterface::IMeterFactory>(owner.get());
    QObject firstTree;
    QObject secondTree;
    // Each tree is passed as the parent, so everything built below it can be found through it and
    // is deleted with it.
    UserInterface::ConsoleFactory* first = resolver->createUiConsoleFactory(&firstTree);
    UserInterface::ConsoleFactory* second = resolver->createUiConsoleFactory(&secondTree);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), &firstTree);
    EXPECT_EQ(second->parent(), &secondTree);
    for (QObject* tree : {&firstTree, &secondTree}) {
        // findChildren searches all levels, so these counts cover the whole tree and not only the
        // direct children.
        EXPECT_EQ(tree->findChildren<UserInterface::ChannelFactory*>().size(), 1);
        EXPECT_EQ(tree->findChildren<UserInterface::SessionFactory*>().size(), 1);
        EXPECT_TRUE(tree->findChildren<UserInterface::MeterFactory*>().isEmpty());
    }
    // Passing a tree as the parent must not move or replace the shared factory.
    EXPECT_EQ(resolver->resolve<UserInterface::IMeterFactory>(&firstTree), meters);
}

TEST_F(DependencyResolverInterfaceTest, TheCorePresetManagerTellsThePresetGroups)
{
    start();
    auto* groups = resolver->resolve<Kestrune::UI::PresetGroupsModel>(owner.get());
    // The spy watches the model while the call goes to the core manager, so a count of 1 shows
    // that the signal gets across, and only once.
    QSignalSpy reset(groups, &QAbstractItemModel::modelReset);
    resolver->resolve<Kestrune::Core::IPresetManager>()->onLoadSession();
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(DependencyResolverInterfaceTest, TheStoragePassFillsTheBankManagerSlotAndBuildsOneChannelAssigner)
{
    start();
    // Asking for this controller runs the storage pass, which also builds the managers counted
    // below; the test has not asked for any of them itself.
    ASSERT_TRUE(resolver->resolve<Kestrune::Core::IGpioController>());
    ASSERT_EQ(made<UserInterface::BankManager>().size(), 1);
    QObject other;
    // The bank manager built by the pass must be the one handed out. If its slot had stayed empty,
    // this request would build another.
    EXPECT_EQ(resolver->resolve<UserInterface::BankManager>(&other), made<UserInterface::BankManager>().front());
    EXPECT_EQ(made<UserInterface::ChannelAssigner>().size(), 1);
    EXPECT_EQ(made<UserInterface::SessionManager>().size(), 1);
    EXPECT_EQ(made<KestruneCore::SnapshotManager>().size(), 1);
}

} // namespace
