// A valid Qt plug-in whose metadata names the UI plug-in factory interface, named like a
// UI plug-in, but whose root object implements no interface at all.

#include <QObject>

class HollowUiPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.mixdesk.Kestrune.IConsoleUIPluginFactory/1.0")
};

#include "HollowUiPlugin.moc"
