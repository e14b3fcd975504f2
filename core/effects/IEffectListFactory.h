#pragma once

#include <vector>

class QObject;

namespace KestruneCore {

class IConsoleState;
class IEffect;

// Builds the effects rack of a session.
class IEffectListFactory
{
public:
    virtual ~IEffectListFactory() = default;

    // The slots in creation order, each belonging to the given parent.
    virtual std::vector<IEffect*> createEffects(IConsoleState* consoleState, QObject* parent) = 0;
};

} // namespace KestruneCore
