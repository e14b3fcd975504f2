#pragma once

#include "app/DependencyResolver.h"
#include "core/console/IConsole.h"
#include "core/io/IExoPort.h"
#include "core/io/IPort.h"
#include "core/io/LocalAudioSocketController.h"
#include "core/exo/ExoController.h"
#include "engine/protocol/ConsoleMessage.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ui/ControlScene.h"
#include "tests/support/ui/InterfaceFacadeFactories.h"
#include "tests/support/ui/ProgramViewScene.h"
#include "ui/exo/ExoCard.h"
#include "ui/exo/ExoController.h"
#include "ui/io/CardFactory.h"
#include "ui/io/CardModelFactory.h"
#include "ui/io/HeadphonesFactory.h"
#include "ui/io/IODeviceFactory.h"
#include "ui/io/IODeviceModelFactory.h"
#include "ui/io/IOModel.h"
#include "ui/io/IOModelFactory.h"
#include "ui/io/Port.h"
#include "ui/io/PortFactory.h"
#include "ui/io/PortModel.h"
#include "ui/io/PortModelFactory.h"
#include "ui/routing/RoutingManager.h"
#include "ui/session/SessionManager.h"
#include "ui/strip/ChannelList.h"

#include <QCoreApplication>
#include <QList>
#include <QQmlContext>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The composition root in a temporary home, initialised as the program does, with the real
// core console it builds and the interface's real view models over that console: the I/O
// model, the socket store, the channel list, the routing manager and the EXO controller.
// Every console message of the local audio socket controller is recorded. The root's own
// interface slots are not filled yet, so the view models are made here from the same real
// classes; views see them under the root context names the program gives them.
class ConsoleRoot
{
public:
    ConsoleRoot()
        : m_root(std::make_unique<DependencyResolver>(QStringList{QStringLiteral("mixdesk")}, m_owner.get()))
    {
        initialised = m_root->initialize(m_owner.get(), false, false);
        if (!initialised)
            return;
        console = m_root->resolve<KestruneCore::IConsole>(m_owner.get());
        QObject::connect(m_root->localAudioSocketController().get(),
                         &Kestrune::Core::LocalAudioSocketController::consoleMessagePending, m_owner.get(),
                         [this](const EMS::ConsoleMessage& message) { consoleMessages << message; },
                         Qt::DirectConnection);

        m_facades = std::make_unique<InterfaceFacadeFactories>(console->consoleState());
        m_interface = std::make_unique<InterfaceModels>(*m_facades, m_root->resolve<KestruneCore::IHeadphoneController>(m_owner.get()));
        ioModel = m_interface->ioModels.createIOModel(console->consolePortScanners(), m_uiOwner.get());
        channels = m_facades->channelLists.createChannelListFor(console->session(), m_uiOwner.get());
        // The scene frame hands the solo channels' inputs over as the protected receivers.
        routingManager = new Kestrune::UI::RoutingManager({}, m_uiOwner.get());

        std::vector<UserInterface::Port*> exoPorts;
        std::vector<Kestrune::UI::ExoCard*> exoCards;
        UserInterface::PortModel* ports = ioModel->ports();
        for (int row = 0; row < ports->count(); ++row) {
            UserInterface::Port* port = ports->portAt(row);
            if (auto* exo = dynamic_cast<Kestrune::Core::IExoPort*>(port->corePort())) {
                exoPorts.push_back(port);
                exoCards.push_back(new Kestrune::UI::ExoCard(exo, port));
            }
        }
        exoController = new Kestrune::UI::ExoController(m_root->exoEmulation(), exoPorts, exoCards,
                                                        m_root->exoController(), m_uiOwner.get());
    }

    ~ConsoleRoot()
    {
        // The interface's objects go before the factories that made them, then the root stops
        // its threads, then what it parented goes.
        m_uiOwner.reset();
        m_interface.reset();
        m_facades.reset();
        if (m_root) {
            m_root->shutdown();
            // On a loaded machine the threads may take longer than the root waits for them
            // before it leaves them running; a thread still running at exit would outlive
            // the objects it uses.
            for (QThread* thread : {m_root->coreThread(), m_root->engineThread()})
                thread->wait(ThreadEndMs);
            m_root.reset();
        }
        m_owner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ConsoleRoot(const ConsoleRoot&) = delete;
    ConsoleRoot& operator=(const ConsoleRoot&) = delete;

    DependencyResolver& root() { return *m_root; }
    // The session manager, owned with the rest of the root's objects.
    UserInterface::SessionManager* sessionManager()
    {
        return m_root->resolve<UserInterface::SessionManager>(m_owner.get());
    }
    UserInterface::SocketStore& socketStore() { return m_facades->store; }

    // The root context objects of the program that the views read.
    void publishTo(ControlsTestEngine& engine)
    {
        QQmlContext* context = engine.rootContext();
        context->setContextProperty(QStringLiteral("ioModel"), ioModel);
        context->setContextProperty(QStringLiteral("socketStorage"), &m_facades->store);
        context->setContextProperty(QStringLiteral("routingManager"), routingManager);
        context->setContextProperty(QStringLiteral("exoController"), exoController);
        context->setContextProperty(QStringLiteral("channels"), channels);
    }

    // The messages recorded since the last call.
    QList<EMS::ConsoleMessage> takeConsoleMessages()
    {
        QList<EMS::ConsoleMessage> taken;
        taken.swap(consoleMessages);
        return taken;
    }

    static constexpr unsigned long ThreadEndMs = 10000;

    bool initialised = false;
    KestruneCore::IConsole* console = nullptr;
    UserInterface::IOModel* ioModel = nullptr;
    UserInterface::ChannelList* channels = nullptr;
    Kestrune::UI::RoutingManager* routingManager = nullptr;
    Kestrune::UI::ExoController* exoController = nullptr;
    QList<EMS::ConsoleMessage> consoleMessages;

private:
    // The I/O model's factory tree over the interface's socket factory.
    struct InterfaceModels
    {
        InterfaceModels(InterfaceFacadeFactories& facades, KestruneCore::IHeadphoneController* headphones)
            : cards(&facades.socketFacades)
            , headphoneModels(headphones)
        {
        }

        UserInterface::CardFactory cards;
        UserInterface::CardModelFactory cardModels{&cards};
        UserInterface::IODeviceFactory devices{&cardModels};
        UserInterface::IODeviceModelFactory deviceModels{&devices};
        UserInterface::PortFactory ports{&deviceModels};
        UserInterface::PortModelFactory portModels{&ports};
        UserInterface::HeadphonesFactory headphoneModels;
        UserInterface::IOModelFactory ioModels{&portModels, &headphoneModels, &devices};
    };

    TemporaryHome m_home;
    std::unique_ptr<QObject> m_owner = std::make_unique<QObject>();
    std::unique_ptr<DependencyResolver> m_root;
    std::unique_ptr<InterfaceFacadeFactories> m_facades;
    std::unique_ptr<InterfaceModels> m_interface;
    std::unique_ptr<QObject> m_uiOwner = std::make_unique<QObject>();
};

// The scene tests of the views over the whole console: one console root per test suite, the
// program's files shown with the root context objects in place, and any QML warning failing
// the test.
class ConsoleRootFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_root = new ConsoleRoot; }
    static void TearDownTestSuite()
    {
        delete s_root;
        s_root = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_root && s_root->initialised) << "the composition root did not start";
        s_root->consoleMessages.clear();
    }

    ConsoleRoot& root() const { return *s_root; }

    // One file of the program's resources, shown with the given initial properties.
    std::unique_ptr<ProgramViewScene> show(const char* file, const QVariantMap& initialProperties = {})
    {
        return std::make_unique<ProgramViewScene>(file, prepare(), initialProperties);
    }

    // A small test page of QML that hosts views and binds them to the console's objects.
    std::unique_ptr<ControlScene> scene(const QByteArray& body, const QSize& size = QSize(800, 600))
    {
        return std::make_unique<ControlScene>(body, prepare(), size);
    }

    std::function<void(ControlsTestEngine&)> prepare()
    {
        return [](ControlsTestEngine& engine) { s_root->publishTo(engine); };
    }

    static inline ConsoleRoot* s_root = nullptr;
};
