#pragma once

#include "ui/scopes/ISocketProperitesScope.h"

namespace UserInterface {

// The socket-properties safe of a channel without input sockets: never editable, never on.
class DisabledSocketPropertiesScope : public ISocketProperitesScope
{
    Q_OBJECT

public:
    explicit DisabledSocketPropertiesScope(QObject* parent = nullptr);

    bool editable() const override;
    QString scopeText() const override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
};

} // namespace UserInterface
