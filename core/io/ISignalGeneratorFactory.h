#pragma once

#include <memory>
#include <vector>

namespace KestruneCore {
class ISenderSocket;
}

namespace Kestrune::Core {

// Makes the console's oscillators.
class ISignalGeneratorFactory
{
public:
    virtual ~ISignalGeneratorFactory() = default;

    // A new set on every call, in the order of the generator types.
    virtual std::vector<std::shared_ptr<KestruneCore::ISenderSocket>> createSignalGenerators() = 0;
};

} // namespace Kestrune::Core
