/*
 * Entry point to the graphic equaliser addresses. It adds no state of its own, and the builders it
 * returns become its QObject children.
 */
#pragma once

#include "core/console/IGraphicsEqualiserModelOscAddressBuilder.h"

#include <QObject>

namespace KestruneCore {

class GraphicsEqualiserModelOscAddressBuilder : public QObject, public IGraphicsEqualiserModelOscAddressBuilder
{
public:
    explicit GraphicsEqualiserModelOscAddressBuilder(QObject* parent);

    Common::OscAddress build() override;
    IGraphicsEqualiserOscAddressBuilder* builderForEqualiser(quint16 equaliserNumber) override;
};

} // namespace KestruneCore
