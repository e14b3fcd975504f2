#pragma once

#include "core/io/ICardConfigurationFactory.h"
#include "core/io/IPortConfigurationFactory.h"

#include <memory>

namespace Kestrune {
namespace Core {

// Holds the one fixed table of the console: the devices and cards of its local I/O port.
class PortConfigurationFactory : public IPortConfigurationFactory
{
public:
    explicit PortConfigurationFactory(std::shared_ptr<ICardConfigurationFactory> cardConfigurationFactory);

    PortConfiguration createLocalIOPortConfiguration() const override;

private:
    std::shared_ptr<ICardConfigurationFactory> m_cardConfigurationFactory;
};

} // namespace Core
} // namespace Kestrune
