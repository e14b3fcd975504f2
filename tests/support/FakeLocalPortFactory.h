/*
 * Creates local ports without any devices and keeps both the requested names and the ports, so a
 * test can check what was asked for and reach the results.
 */
#pragma once

#include "core/io/ILocalPortFactory.h"
#include "core/io/Port.h"
#include "core/io/PortConfiguration.h"

#include <QStringList>

// Makes an empty local port named after each configuration and keeps the names asked for.
class FakeLocalPortFactory : public Kestrune::Core::ILocalPortFactory
{
public:
    std::shared_ptr<Kestrune::Core::IPort> createLocalPort(
        const Kestrune::Core::PortConfiguration& configuration) override
    {
        // One name and one port are added per call, so both lists share an index; asking twice for
        // a name makes two ports.
        requested << QString(configuration.name());
        auto port = std::make_shared<Kestrune::Core::Port>(Kestrune::Core::PortType::PortLocal, 1,
                                                           QString(configuration.name()),
                                                           std::vector<std::shared_ptr<KestruneCore::IIODevice>>{});
        // This copy keeps the port alive for as long as the factory, even if the caller drops its
        // own.
        ports.push_back(port);
        return port;
    }

    QStringList requested;
    std::vector<std::shared_ptr<Kestrune::Core::IPort>> ports;
};
