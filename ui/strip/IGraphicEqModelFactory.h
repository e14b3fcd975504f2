#pragma once

class QObject;

namespace KestruneCore {
class IGraphicEqualiserModel;
}

namespace UserInterface {

class GraphicEqModel;

// Builds the list of the session's graphic-EQ facades.
class IGraphicEqModelFactory
{
public:
    virtual ~IGraphicEqModelFactory() = default;

    // Everything made is a child of `parent`.
    virtual GraphicEqModel* createGraphicEqModelFor(KestruneCore::IGraphicEqualiserModel* model, QObject* parent) = 0;
};

} // namespace UserInterface
