#pragma once

// Complete, so that the creation signal registers its argument type on first use.
#include "core/processing/IGraphicEqualiser.h"

#include <QObject>

namespace KestruneCore {

class IConsoleState;
class IGraphicsEqualiserOscAddressBuilder;

class IGraphicEqualiserFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual IGraphicEqualiser* createGraphicEqualiser(IConsoleState* consoleState,
                                                      IGraphicsEqualiserOscAddressBuilder* builder,
                                                      QObject* parent) = 0;

signals:
    void graphicEqualiserCreated(KestruneCore::IGraphicEqualiser* equaliser);
};

} // namespace KestruneCore
