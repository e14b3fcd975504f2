/*
 * Builds one item for each core graphic equaliser, in the core's index order, and wraps the items
 * in a list model. The item factory does the work for the single equaliser; this class only walks
 * the core model.
 */
#include "ui/strip/GraphicEqModelFactory.h"

#include "core/processing/IGraphicEqualiserModel.h"
#include "ui/strip/GraphicEqItem.h"
#include "ui/strip/GraphicEqModel.h"
#include "ui/strip/IGraphicEqItemFactory.h"

namespace UserInterface {

GraphicEqModelFactory::GraphicEqModelFactory(IGraphicEqItemFactory* itemFactory, QObject* parent)
    : QObject(parent)
    , m_itemFactory(itemFactory)
{
}

GraphicEqModel* GraphicEqModelFactory::createGraphicEqModelFor(KestruneCore::IGraphicEqualiserModel* model,
                                                               QObject* parent)
{
    QList<IGraphicEqItem*> items;
    // A null model ends the loop at once and gives an empty list model, not a null one.
    for (int index = 0; model && index < model->graphicEqCount(); ++index) {
        // Equalisers without an item are left out, and later rows move up: if index 1 of three
        // gives null, core index 2 becomes row 1.
        if (GraphicEqItem* item = m_itemFactory->createGraphicEqItemFor(model->graphicEq(index), parent))
            items.append(item);
    }
    return new GraphicEqModel(items, parent);
}

} // namespace UserInterface
