/*
 * Supplies the root address of the graphic equalisers and makes builders for single equalisers,
 * numbered below that root.
 */
#include "core/console/GraphicsEqualiserModelOscAddressBuilder.h"

#include "core/console/GraphicsEqualiserOscAddressBuilder.h"

namespace KestruneCore {

namespace {
const QString GraphicsEqualiserWord = QStringLiteral("graphiceq");
}

GraphicsEqualiserModelOscAddressBuilder::GraphicsEqualiserModelOscAddressBuilder(QObject* parent)
    : QObject(parent)
{
}

Common::OscAddress GraphicsEqualiserModelOscAddressBuilder::build()
{
    return Common::OscAddress(GraphicsEqualiserWord);
}

IGraphicsEqualiserOscAddressBuilder* GraphicsEqualiserModelOscAddressBuilder::builderForEqualiser(
    quint16 equaliserNumber)
{
    // Each call makes a new object, even for a number already asked for; as a QObject child it is
    // deleted with this builder at the latest.
    return new GraphicsEqualiserOscAddressBuilder(build(), equaliserNumber, this);
}

} // namespace KestruneCore
