// A valid Qt plug-in whose metadata names the core plug-in factory interface, named like a
// core plug-in, but whose root object implements no interface at all.

#include <QObject>

class HollowCorePlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.mixdesk.Kestrune.IConsolePluginFactory/1.0")
};

#include "HollowCorePlugin.moc"
