#pragma once

#include <QQmlExtensionPlugin>

// The QML extension plug-in of the module "Quorvel.Components": the enumerations of the
// component files and the native items (unit label, meters, gain indicator). It holds no
// state; the QML files of the module are named by its qmldir and lie in the library's
// resources.
class ComponentsPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Quorvel.Components")

public:
    explicit ComponentsPlugin(QObject* parent = nullptr);

    // Registers every type of the module under the given URI, without checking it.
    void registerTypes(const char* uri) override;
};
