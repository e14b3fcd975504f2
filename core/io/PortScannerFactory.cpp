/*
 * Assembles the scanner list in a fixed order, internal port, local ports, expansion slots, and
 * then starts every entry. A missing local or expansion-slot factory shortens the list with a
 * warning instead of stopping the build.
 */
#include "core/io/PortScannerFactory.h"

#include "core/io/IExoPortScanner.h"
#include "core/io/IExoPortScannerFactory.h"
#include "core/io/ILocalPortFactory.h"
#include "core/io/InternallPortScanner.h"
#include "core/io/LocalPortScanner.h"
#include "core/io/PortConfiguration.h"

#include <QDebug>

#include <utility>

namespace Kestrune::Core {

PortScannerFactory::PortScannerFactory(std::shared_ptr<ILocalPortFactory> localPortFactory,
                                       std::shared_ptr<IInternalPort> internalPort,
                                       std::shared_ptr<IPortDataLoader> portDataLoader,
                                       std::shared_ptr<IExoPortScannerFactory> exoPortScannerFactory)
    : m_localPortFactory(std::move(localPortFactory))
    , m_internalPort(std::move(internalPort))
    , m_portDataLoader(std::move(portDataLoader))
    , m_exoPortScannerFactory(std::move(exoPortScannerFactory))
{
}

std::vector<std::shared_ptr<IPortScanner>> PortScannerFactory::createPortScanners(
    const std::vector<PortConfiguration>& portConfigurations)
{
    std::vector<std::shared_ptr<IPortScanner>> scanners;
    // Added unconditionally, so the list is never empty and the internal port's scanner is at its
    // front.
    scanners.push_back(std::make_shared<InternallPortScanner>(m_internalPort, m_portDataLoader));

    // Without a factory no port can be created. The warning is given only if configurations were
    // passed, as otherwise nothing is lost.
    if (m_localPortFactory) {
        for (const PortConfiguration& configuration : portConfigurations)
            scanners.push_back(std::make_shared<LocalPortScanner>(m_localPortFactory->createLocalPort(configuration),
                                                                  m_portDataLoader));
    } else if (!portConfigurations.empty()) {
        qWarning() << "PortScannerFactory: no local port factory; the local ports get no scanner";
    }

    if (m_exoPortScannerFactory) {
        const auto exoScanners = m_exoPortScannerFactory->createPortScanners();
        for (std::size_t slot = 0; slot < exoScanners.size(); ++slot) {
            // Empty slots are dropped, so a position in the result does not identify a slot. The
            // log counts from 1: index 0 is reported as expansion slot 1.
            if (exoScanners[slot])
                scanners.push_back(exoScanners[slot]);
            else
                qWarning().noquote() << QStringLiteral("PortScannerFactory: expansion slot %1 has no port scanner; "
                                                       "it takes no part in session loads")
                                            .arg(slot + 1);
        }
    } else {
        qWarning() << "PortScannerFactory: no expansion-slot scanner factory; the expansion slots get no scanner";
    }

    // Starting waits until the list is complete, so every scanner exists before the first one
    // runs. Scanners start in list order.
    for (const auto& scanner : scanners)
        scanner->start();
    return scanners;
}

} // namespace Kestrune::Core
