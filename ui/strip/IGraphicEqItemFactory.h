#pragma once

class QObject;

namespace KestruneCore {
class IGraphicEqualiser;
}

namespace UserInterface {

class GraphicEqItem;

// Builds the facade of one graphic equaliser with its bands, meters and sockets.
class IGraphicEqItemFactory
{
public:
    virtual ~IGraphicEqItemFactory() = default;

    // Everything made is a child of `parent`.
    virtual GraphicEqItem* createGraphicEqItemFor(KestruneCore::IGraphicEqualiser* equaliser, QObject* parent) = 0;
};

} // namespace UserInterface
