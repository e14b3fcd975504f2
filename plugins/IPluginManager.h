#pragma once

#include "plugins/CorePluginInfo.h"

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

namespace Kestrune::Core {

// The host of the core plug-ins as the UI side and the composition root see it. It lives in
// "PluginThread"; pluginsLoaded, plugins, plugin, pluginIsEnabled and setPluginEnabled may
// be called from the GUI thread once pluginsLoaded is true.
class IPluginManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IPluginManager() override = default;

    virtual bool pluginsLoaded() const = 0;
    // The number of loaded plug-ins.
    virtual quint16 plugins() const = 0;
    // The plug-in at that position in load order; id 0 and empty texts past the end.
    virtual CorePluginInfo plugin(quint16 index) = 0;
    // These act on the first plug-in loaded with the id; an unknown id gives false or nothing.
    virtual bool pluginIsEnabled(quint16 id) const = 0;
    virtual void setPluginEnabled(quint16 id, bool enabled) = 0;
    virtual void receivePluginData(quint16 id, const QByteArray& data) = 0;
    virtual void loadPlugins() = 0;
    virtual void startPlugins() = 0;

public slots:
    // Stops every plug-in; they stay loaded.
    virtual void unloadPlugins() = 0;

signals:
    void dataSentFromPlugin(quint16 plugin_id, const QByteArray& data);
};

} // namespace Kestrune::Core
