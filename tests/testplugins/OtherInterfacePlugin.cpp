// A valid Qt plug-in whose root object offers some other interface than the core plug-in
// factory, named like a core plug-in. Loading the library and making its root object each
// leave a mark in the environment, so that a host can be shown to run none of it.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace {
const bool libraryLoaded = qputenv("MIXDESK_OTHER_INTERFACE_PLUGIN_LOADED", "1");
}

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
    OtherInterfacePlugin() { qputenv("MIXDESK_OTHER_INTERFACE_PLUGIN_MADE", "1"); }
    QString greeting() const override { return QStringLiteral("hello"); }
};

#include "OtherInterfacePlugin.moc"
