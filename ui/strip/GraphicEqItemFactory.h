/*
 * Implements the graphic-EQ item factory on top of a socket factory and a meter factory, which it
 * calls for each item it builds.
 */
#pragma once

#include "ui/strip/IGraphicEqItemFactory.h"

#include <QObject>

namespace UserInterface {

class IMeterFactory;
class ISocketFactory;

class GraphicEqItemFactory : public QObject, public IGraphicEqItemFactory
{
    Q_OBJECT

public:
    GraphicEqItemFactory(ISocketFactory* socketFactory, IMeterFactory* meterFactory, QObject* parent = nullptr);

    GraphicEqItem* createGraphicEqItemFor(KestruneCore::IGraphicEqualiser* equaliser, QObject* parent) override;

private:
    // Neither factory is owned; both must outlive this object.
    ISocketFactory* m_socketFactory;
    IMeterFactory* m_meterFactory;
};

} // namespace UserInterface
