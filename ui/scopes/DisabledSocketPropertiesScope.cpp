/*
 * Answers the socket-properties interface with fixed values, so callers need no special case for
 * it.
 */
#include "ui/scopes/DisabledSocketPropertiesScope.h"

namespace UserInterface {

DisabledSocketPropertiesScope::DisabledSocketPropertiesScope(QObject* parent)
    : ISocketProperitesScope(parent)
{
}

bool DisabledSocketPropertiesScope::editable() const
{
    return false;
}

QString DisabledSocketPropertiesScope::scopeText() const
{
    return QStringLiteral("Socket Properties");
}

bool DisabledSocketPropertiesScope::enabled() const
{
    return false;
}

// The value is dropped, which keeps enabled() at false.
void DisabledSocketPropertiesScope::setEnabled(bool)
{
}

} // namespace UserInterface
