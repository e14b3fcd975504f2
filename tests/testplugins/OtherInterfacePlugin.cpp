// A valid Qt plug-in whose root object offers some other interface than the core plug-in
// factory, named like a core plug-in.

#include <QObject>
#include <QString>

class IOtherTestInterface
{
public:
    virtual ~IOtherTestInterface() = default;
    virtual QString greeting() const = 0;
};

Q_DECLARE_INTERFACE(IOtherTestInterface, "org.mixdesk.Tests.IOtherTestInterface/1.0")

class OtherInterfacePlugin : public QObject, public IOtherTestInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.mixdesk.Tests.IOtherTestInterface/1.0")
    Q_INTERFACES(IOtherTestInterface)

public:
    QString greeting() const override { return QStringLiteral("hello"); }
};

#include "OtherInterfacePlugin.moc"
