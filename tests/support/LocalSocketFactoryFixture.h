#pragma once

#include "core/console/HardwarePlatform.h"
#include "core/console/MeterFactory.h"
#include "core/console/MeterStore.h"
#include "core/io/IInternalIODevice.h"
#include "core/io/InternalPort.h"
#include "core/io/LocalSocketFactory.h"
#include "core/io/SocketRegistry.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingScopeManager.h"
#include "tests/support/RecordingSocketRouteController.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The real local socket factory over a real internal port, registry and meter factory.
// The port, the registry and the scope manager also note each socket they are handed,
// by its address, in one list ("port /x", "registry /x", "scopes /x"), so a test can
// check where a socket went and in which order.
class LocalSocketFactoryFixture : public ::testing::Test
{
protected:
    class LoggingInternalPort : public Kestrune::Core::InternalPort
    {
    public:
        explicit LoggingInternalPort(QStringList& log) : m_log(log) {}
        void addReceiverSocket(Kestrune::Core::InternalSocketType type,
                               const std::shared_ptr<KestruneCore::IReceiverSocket>& socket) override
        {
            m_log << "port " + socket->address().address();
            InternalPort::addReceiverSocket(type, socket);
        }
        void addSenderSocket(Kestrune::Core::InternalSocketType type,
                             const std::shared_ptr<KestruneCore::ISenderSocket>& socket) override
        {
            m_log << "port " + socket->address().address();
            InternalPort::addSenderSocket(type, socket);
        }

    private:
        QStringList& m_log;
    };

    class LoggingSocketRegistry : public Kestrune::Core::SocketRegistry
    {
    public:
        explicit LoggingSocketRegistry(QStringList& log) : m_log(log) {}
        void registerSocket(const std::weak_ptr<KestruneCore::ISenderSocket>& socket) override
        {
            m_log << "registry " + socket.lock()->address().address();
            SocketRegistry::registerSocket(socket);
        }
        void registerSocket(const std::weak_ptr<KestruneCore::IReceiverSocket>& socket) override
        {
            m_log << "registry " + socket.lock()->address().address();
            SocketRegistry::registerSocket(socket);
        }

    private:
        QStringList& m_log;
    };

    class LoggingScopeManager : public RecordingScopeManager
    {
    public:
        explicit LoggingScopeManager(QStringList& log) : m_log(log) {}
        void registerReceiverSocket(KestruneCore::IReceiverSocket* socket) override
        {
            m_log << "scopes " + socket->address().address();
            RecordingScopeManager::registerReceiverSocket(socket);
        }
        void registerSenderSocket(KestruneCore::ISenderSocket* socket) override
        {
            m_log << "scopes " + socket->address().address();
            RecordingScopeManager::registerSenderSocket(socket);
        }

    private:
        QStringList& m_log;
    };

    // The meter the meter factory registered under this meter address; null when none.
    std::shared_ptr<KestruneCore::IMeter> meterAt(const QString& meterAddress) const
    {
        return meterStore->findMeterFor(qHash(meterAddress, 0)).lock();
    }

    // The sockets filed on the internal port's card for that socket type.
    std::shared_ptr<KestruneCore::ICard> internalCardFor(Kestrune::Core::InternalSocketType type) const
    {
        return internalPort->findIoDeviceForSocketType(type)->cardAt(0).lock();
    }

    struct Leg
    {
        const char* name;
        Kestrune::Core::SocketMode mode;
        std::shared_ptr<KestruneCore::IMeter> meter;
    };
    // The internal sockets of one owner, one a leg: named under the owner's address, in
    // their mode with their meter, and handed to the port, the registry and the scope
    // manager in the order of the legs. Nothing else was made.
    template <typename Socket>
    void expectLegs(const QString& owner, const std::vector<std::shared_ptr<Socket>>& sockets,
                    const std::vector<Leg>& legs) const
    {
        ASSERT_EQ(sockets.size(), legs.size());
        QStringList expected;
        for (std::size_t i = 0; i < legs.size(); ++i) {
            const QString address = owner + "/" + legs[i].name;
            SCOPED_TRACE(address.toStdString());
            ASSERT_TRUE(sockets[i]);
            EXPECT_EQ(sockets[i]->address().address(), address);
            EXPECT_EQ(sockets[i]->mode(), legs[i].mode);
            EXPECT_EQ(sockets[i]->meter().lock(), legs[i].meter);
            expected << "port " + address << "registry " + address << "scopes " + address;
        }
        EXPECT_EQ(log, expected);
    }

    QStringList log;
    FakeConsoleState state;
    std::shared_ptr<Kestrune::Core::MeterStore> meterStore = std::make_shared<Kestrune::Core::MeterStore>();
    std::shared_ptr<KestruneCore::MeterFactory> meters =
        std::make_shared<KestruneCore::MeterFactory>(meterStore, Kestrune::Core::HardwarePlatform::Console);
    std::shared_ptr<LoggingInternalPort> internalPort = std::make_shared<LoggingInternalPort>(log);
    std::shared_ptr<LoggingSocketRegistry> registry = std::make_shared<LoggingSocketRegistry>(log);
    std::shared_ptr<RecordingAudioSocketController> preamps = std::make_shared<RecordingAudioSocketController>();
    std::shared_ptr<RecordingSocketRouteController> routes = std::make_shared<RecordingSocketRouteController>();
    std::shared_ptr<LoggingScopeManager> scopes = std::make_shared<LoggingScopeManager>(log);
    std::shared_ptr<Kestrune::Core::LocalSocketFactory> localSockets =
        std::make_shared<Kestrune::Core::LocalSocketFactory>(&state, meters, internalPort, registry, preamps, routes,
                                                             scopes);
};
