/*
 * Assembles a complete graphic equaliser from an address builder. Number and address come first,
 * then the bands, the meters, the socket description and the two sockets, since each later step
 * takes results of the earlier ones. The equaliser itself is created last and announced by signal
 * before it is returned. Bands, socket description and equaliser are created under the caller's
 * parent, while meters and sockets are held through shared pointers.
 */
#include "core/processing/GraphicEqualiserFactory.h"

#include "core/console/IGraphicsEqualiserOscAddressBuilder.h"
#include "core/console/IMeterFactory.h"
#include "core/io/ILocalSocketFactory.h"
#include "core/io/InternalSocketInfo.h"
#include "core/processing/GraphicEqualiser.h"
#include "core/processing/GraphicEqualiserBand.h"

namespace KestruneCore {

namespace {
// Filled with the number counted from 1.
const QString SocketNamePattern = QStringLiteral("GEQ %1");
}

// Bands 0, 1, 2, 5 and 10 lie at 15, 19, 24, 52 and 163 Hz, not at the nominal 20, 25, 50
// and 160 Hz of a third-octave bank.
const std::array<float, GraphicEqualiserFactory::BandCount> GraphicEqualiserFactory::BandFrequencies = {
    15,   19,   24,   31,   40,   52,   63,   80,   100,  125,   163,   200,   250,   315,   400,   500,
    630,  800,  1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

GraphicEqualiserFactory::GraphicEqualiserFactory(std::shared_ptr<IMeterFactory> meterFactory,
                                                 std::shared_ptr<Kestrune::Core::ILocalSocketFactory> localSocketFactory,
                                                 std::shared_ptr<IGangControllerFactory> gangControllerFactory,
                                                 std::shared_ptr<IScopeManager> scopeManager, QObject* parent)
    : IGraphicEqualiserFactory(parent)
    , m_meterFactory(std::move(meterFactory))
    , m_localSocketFactory(std::move(localSocketFactory))
    , m_gangControllerFactory(std::move(gangControllerFactory))
    , m_scopeManager(std::move(scopeManager))
{
}

// No setDefaults: the fields start at the defaults.
IGraphicEqualiser* GraphicEqualiserFactory::createGraphicEqualiser(IConsoleState* consoleState,
                                                                   IGraphicsEqualiserOscAddressBuilder* builder,
                                                                   QObject* parent)
{
    // The builder is used only during this call, and just its results are passed on, so the caller
    // may destroy it afterwards.
    const Common::OscAddress address = builder->build();
    const quint16 number = builder->equaliserNumber();

    std::vector<Kestrune::Core::IGraphicEqualiserBand*> bands;
    bands.reserve(BandCount);
    for (std::size_t band = 0; band < BandCount; ++band) {
        // The loop index serves both as band number and as index into the frequency table, so
        // reordering the table would change which band number has which frequency.
        bands.push_back(new Kestrune::Core::GraphicEqualiserBand(consoleState, number, static_cast<quint16>(band),
                                                                 BandFrequencies[band], parent));
    }

    // Created before the sockets because each socket takes its meter. The equaliser receives the
    // same two objects, so both refer to one meter per direction.
    const std::shared_ptr<IMeter> inputMeter = m_meterFactory->createInputMeter(address);
    const std::shared_ptr<IMeter> outputMeter = m_meterFactory->createOutputMeter(address);

    // The addition is done in int, hence the cast back. Equaliser 0 becomes 1 for display, while
    // the bands and the equaliser keep 0.
    const quint16 socketNumber = static_cast<quint16>(number + 1);
    // One description serves both sockets, so input and output carry the same name and number.
    auto* socketInfo =
        new InternalSocketInfo(number, SocketNamePattern.arg(socketNumber), socketNumber, m_scopeManager, parent);
    const std::shared_ptr<IReceiverSocket> audioInput = m_localSocketFactory->createInternalReceiverSocket(
        Kestrune::Core::InternalSocketType::GraphicEq, builder->buildAudioInput(), socketInfo, inputMeter,
        Kestrune::Core::SocketMode::Mono, Kestrune::Core::DataLoadScope::Recalled);
    const std::shared_ptr<ISenderSocket> audioOutput = m_localSocketFactory->createInternalSenderSocket(
        Kestrune::Core::InternalSocketType::GraphicEq, builder->buildAudioOutput(), socketInfo, outputMeter,
        Kestrune::Core::SocketMode::Mono, Kestrune::Core::DataLoadScope::Recalled);

    auto* equaliser = new GraphicEqualiser(consoleState, address, number, bands, inputMeter, outputMeter, audioInput,
                                           audioOutput, m_gangControllerFactory, parent);
    // Emitted only once every part is in place. Directly connected slots run before the caller
    // receives the pointer.
    emit graphicEqualiserCreated(equaliser);
    return equaliser;
}

} // namespace KestruneCore
