/*
 * Presents the core's load flag for socket properties with its sense reversed. Nothing is cached:
 * reads and writes go straight to the core scope, which must therefore be non-null and outlive its
 * use here.
 */
#include "ui/scopes/GlobalSocketPropertiesScope.h"

#include "core/session/IGlobalScope.h"

namespace UserInterface {

GlobalSocketPropertiesScope::GlobalSocketPropertiesScope(KestruneCore::IGlobalScope* scope, QObject* parent)
    : ISocketProperitesScope(parent)
    , m_scope(scope)
{
    connect(m_scope, &KestruneCore::IGlobalScope::loadSocketPropertyDataChanged, this,
            &ISocketProperitesScope::enabledChanged);
}

bool GlobalSocketPropertiesScope::editable() const
{
    return true;
}

QString GlobalSocketPropertiesScope::scopeText() const
{
    return QStringLiteral("Input Socket Properties");
}

bool GlobalSocketPropertiesScope::enabled() const
{
    return !m_scope->loadSocketPropertyData();
}

void GlobalSocketPropertiesScope::setEnabled(bool enabled)
{
    // Protecting means not loading, so true is stored as false. enabledChanged is not emitted
    // here; it comes from the core's signal, connected in the constructor.
    m_scope->setLoadSocketPropertyData(!enabled);
}

} // namespace UserInterface
