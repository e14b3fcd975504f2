/*
 * Assembles a spectrum analyser from its number. The number fixes the base address, under which
 * the band meters and the source socket get their own addresses. The finished meters and socket
 * are then moved into the new analyser, and the caller's parent is given to both the analyser and
 * the socket's info object.
 */
#include "core/console/SpectrumAnalyzerFactory.h"

#include "common/OscAddress.h"
#include "core/console/IMeterFactory.h"
#include "core/console/SpectrumAnalyzer.h"
#include "core/io/ILocalSocketFactory.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/InternalSocketInfo.h"
#include "core/session/IScopeManager.h"

namespace KestruneCore {

using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;

SpectrumAnalyzerFactory::SpectrumAnalyzerFactory(std::shared_ptr<IMeterFactory> meterFactory,
                                                 std::shared_ptr<Kestrune::Core::ILocalSocketFactory> localSocketFactory,
                                                 std::shared_ptr<IScopeManager> scopeManager)
    : m_meterFactory(std::move(meterFactory))
    , m_localSocketFactory(std::move(localSocketFactory))
    , m_scopeManager(std::move(scopeManager))
{
}

ISpectrumAnalyzer* SpectrumAnalyzerFactory::createSpectrumAnalyzer(quint16 analyzerNumber, QObject* parent)
{
    // Analyser 2 gets "/analyser/2" as its base.
    const Common::OscAddress address(QStringLiteral("/analyser/%1").arg(analyzerNumber));

    QList<std::shared_ptr<IMeter>> bandMeters;
    bandMeters.reserve(NumberOfBands);
    // Bands count from zero, so the 32 meters end in "band/0" to "band/31", and a meter's list
    // index equals its band number.
    for (int band = 0; band < NumberOfBands; ++band)
        bandMeters.append(
            m_meterFactory->createOutputMeter(Common::OscAddress(address, QStringLiteral("band/%1").arg(band))));

    const Common::OscAddress socketAddress(address, QStringLiteral("source"));
    auto* socketInfo = new InternalSocketInfo(analyzerNumber, QString(), analyzerNumber, m_scopeManager, parent);
    // A single mono receiver feeds the analyser, with SessionOnly as its data load scope.
    auto socket = m_localSocketFactory->createInternalReceiverSocket(
        InternalSocketType::SpectrumAnalyzer, socketAddress, socketInfo, m_meterFactory->createDisabledMeter(),
        SocketMode::Mono, DataLoadScope::SessionOnly);

    // The lists are moved, so the analyser takes over the references held here.
    return new SpectrumAnalyzer(std::move(bandMeters), std::move(socket), parent);
}

} // namespace KestruneCore
