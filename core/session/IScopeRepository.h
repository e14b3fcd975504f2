#pragma once

#include "core/session/ScopeObjectType.h"

#include <QtGlobal>

#include <memory>

namespace KestruneCore {

class ILoadScope;

// The stored object recall scopes of the open session file.
class IScopeRepository
{
public:
    virtual ~IScopeRepository() = default;

    // The safe of one object, created switched off when the file has none.
    virtual std::weak_ptr<ILoadScope> loadSafeScope(ScopeObjectType objectType, quint64 objectIdentifier) = 0;
    // The global record of a kind of object (identifier 0), created likewise.
    virtual std::weak_ptr<ILoadScope> loadGlobalScope(ScopeObjectType objectType) = 0;
};

} // namespace KestruneCore
