#pragma once

class QObject;

namespace KestruneCore {
class IGlobalScope;
}

namespace UserInterface {

class GlobalScope;

// Builds the scene's view of a session's global recall scope.
class IGlobalScopeFactory
{
public:
    virtual ~IGlobalScopeFactory() = default;

    virtual GlobalScope* createGlobalScope(KestruneCore::IGlobalScope* scope, QObject* parent) const = 0;
};

} // namespace UserInterface
