/*
 * Creates as many graphic equalisers as the console settings ask for and wraps them in a model.
 * For each number an address builder is fetched from the model's builder and handed to the
 * equaliser factory; the results are collected in order. The equalisers and the model get the same
 * parent.
 */
#include "core/processing/GraphicEqualiserModelFactory.h"

#include "core/console/IConsoleSettings.h"
#include "core/console/IGraphicsEqualiserModelOscAddressBuilder.h"
#include "core/console/IOscAddressBuilderFactory.h"
#include "core/processing/GraphicEqualiserModel.h"
#include "core/processing/IGraphicEqualiserFactory.h"

#include <QList>

namespace KestruneCore {

GraphicEqualiserModelFactory::GraphicEqualiserModelFactory(IGraphicEqualiserFactory* equaliserFactory,
                                                           std::shared_ptr<Kestrune::Core::IConsoleSettings> settings,
                                                           IOscAddressBuilderFactory* addressBuilderFactory,
                                                           QObject* parent)
    : QObject(parent)
    , m_equaliserFactory(equaliserFactory)
    , m_settings(std::move(settings))
    , m_addressBuilderFactory(addressBuilderFactory)
{
}

IGraphicEqualiserModel* GraphicEqualiserModelFactory::createGraphicEqualiserModel(IConsoleState* consoleState,
                                                                                  QObject* parent)
{
    // The builders live only for this pass and go with their parent.
    QObject builders;
    // Parented to the local object above, so this pointer must not be kept after the method
    // returns.
    IGraphicsEqualiserModelOscAddressBuilder* modelBuilder =
        m_addressBuilderFactory->createGraphicsEqualiserOscAddressBuilder(&builders);

    QList<IGraphicEqualiser*> equalisers;
    // The count is read anew for every equaliser, as the settings give it.
    for (unsigned short number = 0; number < m_settings->numberOfGraphicEqualisers(); ++number)
        equalisers << m_equaliserFactory->createGraphicEqualiser(consoleState, modelBuilder->builderForEqualiser(number),
                                                                 parent);
    // The address is built while the builder still exists. As the list was filled from number 0
    // upwards, graphicEq(0) returns equaliser 0.
    return new GraphicEqualiserModel(modelBuilder->build(), equalisers, parent);
}

} // namespace KestruneCore
