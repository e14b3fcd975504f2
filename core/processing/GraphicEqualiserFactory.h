#pragma once

#include "core/processing/IGraphicEqualiserFactory.h"

#include <array>
#include <memory>

namespace Kestrune::Core {
class ILocalSocketFactory;
}

namespace KestruneCore {

class IGangControllerFactory;
class IMeterFactory;
class IScopeManager;

// Builds one graphic equaliser with its 32 bands, its meters and its two internal sockets,
// named "GEQ 1" to "GEQ 16". A new equaliser is on, with trim 0 and every band at 0 dB.
class GraphicEqualiserFactory : public IGraphicEqualiserFactory
{
    Q_OBJECT

public:
    static constexpr std::size_t BandCount = 32;
    // Band centres in Hz, fixed by the engine's filter bank.
    static const std::array<float, BandCount> BandFrequencies;

    GraphicEqualiserFactory(std::shared_ptr<IMeterFactory> meterFactory,
                            std::shared_ptr<Kestrune::Core::ILocalSocketFactory> localSocketFactory,
                            std::shared_ptr<IGangControllerFactory> gangControllerFactory,
                            std::shared_ptr<IScopeManager> scopeManager, QObject* parent = nullptr);

    IGraphicEqualiser* createGraphicEqualiser(IConsoleState* consoleState, IGraphicsEqualiserOscAddressBuilder* builder,
                                              QObject* parent) override;

private:
    std::shared_ptr<IMeterFactory> m_meterFactory;
    std::shared_ptr<Kestrune::Core::ILocalSocketFactory> m_localSocketFactory;
    std::shared_ptr<IGangControllerFactory> m_gangControllerFactory;
    std::shared_ptr<IScopeManager> m_scopeManager;
};

} // namespace KestruneCore
