/*
 * Turns a list of scanners into a port model, one port per scanner.
 */
#include "ui/io/PortModelFactory.h"

#include "ui/io/PortFactory.h"
#include "ui/io/PortModel.h"

namespace UserInterface {

PortModelFactory::PortModelFactory(PortFactory* portFactory, QObject* parent)
    : QObject(parent)
    , m_portFactory(portFactory)
{
}

PortModel* PortModelFactory::createPortModel(std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>> scanners,
                                             QObject* parent)
{
    std::vector<Port*> ports;
    ports.reserve(scanners.size());
    // Keeps the scanners' order, so scanner 0 becomes row 0. The ports receive the same parent as
    // the model rather than the model itself.
    for (const auto& scanner : scanners)
        ports.push_back(m_portFactory->createPortFor(scanner, parent));
    return new PortModel(std::move(ports), parent);
}

} // namespace UserInterface
