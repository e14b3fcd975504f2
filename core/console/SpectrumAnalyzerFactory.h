#pragma once

#include "core/console/ISpectrumAnalyzerFactory.h"

#include <memory>

namespace Kestrune::Core {
class ILocalSocketFactory;
}

namespace KestruneCore {

class IMeterFactory;
class IScopeManager;

// Builds an analyser with its band meters registered under the analyser's address and an
// internal source socket. The socket only carries routing: its meter is the disabled one.
class SpectrumAnalyzerFactory : public ISpectrumAnalyzerFactory
{
public:
    static constexpr int NumberOfBands = 32;

    SpectrumAnalyzerFactory(std::shared_ptr<IMeterFactory> meterFactory,
                            std::shared_ptr<Kestrune::Core::ILocalSocketFactory> localSocketFactory,
                            std::shared_ptr<IScopeManager> scopeManager);

    ISpectrumAnalyzer* createSpectrumAnalyzer(quint16 analyzerNumber, QObject* parent) override;

private:
    std::shared_ptr<IMeterFactory> m_meterFactory;
    std::shared_ptr<Kestrune::Core::ILocalSocketFactory> m_localSocketFactory;
    std::shared_ptr<IScopeManager> m_scopeManager;
};

} // namespace KestruneCore
