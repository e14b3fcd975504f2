#pragma once

#include <QObject>
#include <QString>

namespace UserInterface {

// The recall protection of input-socket properties as the safe views show it: of the
// sockets feeding one channel, of every socket in the global scope, or inert. `enabled`
// true means the properties are kept out of recalls.
class ISocketProperitesScope : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool editable READ editable NOTIFY editableChanged)
    Q_PROPERTY(QString scopeText READ scopeText NOTIFY scopeTextChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    using QObject::QObject;
    ~ISocketProperitesScope() override = default;

    virtual bool editable() const = 0;
    virtual QString scopeText() const = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

signals:
    void editableChanged();
    void scopeTextChanged();
    void enabledChanged();
};

} // namespace UserInterface
