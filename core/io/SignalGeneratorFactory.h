#pragma once

#include "core/io/ISignalGeneratorFactory.h"

namespace Kestrune::Core {

class ILocalSocketFactory;

// Makes the seven oscillators the engine has: pink and white noise, the four fixed
// tones and the variable tone. Engine ids 3 and 6 are not used.
class SignalGeneratorFactory : public ISignalGeneratorFactory
{
public:
    explicit SignalGeneratorFactory(std::shared_ptr<ILocalSocketFactory> localSocketFactory);

    std::vector<std::shared_ptr<KestruneCore::ISenderSocket>> createSignalGenerators() override;

private:
    std::shared_ptr<ILocalSocketFactory> m_localSocketFactory;
};

} // namespace Kestrune::Core
