#pragma once

#include "ui/scopes/ISocketProperitesScope.h"

namespace KestruneCore {
class IGlobalScope;
}

namespace UserInterface {

// The socket-properties switch of the session's global recall scope, shown as a safe: on
// when recalls leave the properties of every socket alone.
class GlobalSocketPropertiesScope : public ISocketProperitesScope
{
    Q_OBJECT

public:
    GlobalSocketPropertiesScope(KestruneCore::IGlobalScope* scope, QObject* parent = nullptr);

    bool editable() const override;
    QString scopeText() const override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;

private:
    KestruneCore::IGlobalScope* m_scope;
};

} // namespace UserInterface
