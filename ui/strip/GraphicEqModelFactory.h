/*
 * Implements the graphic-EQ model factory by delegating each single item to an item factory.
 */
#pragma once

#include "ui/strip/IGraphicEqModelFactory.h"

#include <QObject>

namespace UserInterface {

class IGraphicEqItemFactory;

class GraphicEqModelFactory : public QObject, public IGraphicEqModelFactory
{
    Q_OBJECT

public:
    explicit GraphicEqModelFactory(IGraphicEqItemFactory* itemFactory, QObject* parent = nullptr);

    GraphicEqModel* createGraphicEqModelFor(KestruneCore::IGraphicEqualiserModel* model, QObject* parent) override;

private:
    // Not owned; it must be non-null and outlive this object.
    IGraphicEqItemFactory* m_itemFactory;
};

} // namespace UserInterface
