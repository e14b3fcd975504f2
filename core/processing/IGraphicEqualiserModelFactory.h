/*
 * Creates the model that holds a session's graphic equalisers, keeping callers independent of the
 * concrete model class.
 */
#pragma once

class QObject;

namespace KestruneCore {

class IConsoleState;
class IGraphicEqualiserModel;

class IGraphicEqualiserModelFactory
{
public:
    virtual ~IGraphicEqualiserModelFactory() = default;

    virtual IGraphicEqualiserModel* createGraphicEqualiserModel(IConsoleState* consoleState, QObject* parent) = 0;
};

} // namespace KestruneCore
