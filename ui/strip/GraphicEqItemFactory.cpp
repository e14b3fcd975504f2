/*
 * Turns one core graphic equaliser into the item the scene works with. The parts come first, band
 * facades, band model, two meters and two sockets, and the item is built last because its
 * constructor takes them all. Bands are made here directly, while meters and sockets come from the
 * two factories given at construction.
 */
#include "ui/strip/GraphicEqItemFactory.h"

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "core/console/IMeter.h"
#include "ui/io/ISocketFactory.h"
#include "ui/strip/GraphicEqBand.h"
#include "ui/strip/GraphicEqItem.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Meter.h"

namespace UserInterface {

GraphicEqItemFactory::GraphicEqItemFactory(ISocketFactory* socketFactory, IMeterFactory* meterFactory,
                                           QObject* parent)
    : QObject(parent)
    , m_socketFactory(socketFactory)
    , m_meterFactory(meterFactory)
{
}

GraphicEqItem* GraphicEqItemFactory::createGraphicEqItemFor(KestruneCore::IGraphicEqualiser* equaliser,
                                                            QObject* parent)
{
    // Without an equaliser nothing is made, and GraphicEqModelFactory leaves a null answer out of
    // its list.
    if (!equaliser)
        return nullptr;
    QList<IGraphicEqBand*> bands;
    // The facades follow the order of the core's own band list, and so do the bands handed to the
    // model.
    for (Kestrune::Core::IGraphicEqualiserBand* band : equaliser->bands())
        bands.append(new GraphicEqBand(band, parent));
    auto* bandModel = new GraphicEqBandModel(bands, parent);
    using CoreMeter = std::weak_ptr<KestruneCore::IMeter>;
    // A weak pointer adds no owner to the core meter.
    IMeter* inputMeter = m_meterFactory->createMeter(CoreMeter(equaliser->inputMeter()), parent);
    IMeter* outputMeter = m_meterFactory->createMeter(CoreMeter(equaliser->outputMeter()), parent);
    ReceiverSocket* input = m_socketFactory->createReceiverSocketFor(equaliser->audioInput(), parent);
    SenderSocket* output = m_socketFactory->createSenderSocketFor(equaliser->audioOutput(), parent);
    return new GraphicEqItem(equaliser, bandModel, inputMeter, outputMeter, input, output, parent);
}

} // namespace UserInterface
