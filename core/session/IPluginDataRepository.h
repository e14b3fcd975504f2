#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <string>

namespace Kestrune::Core {

// What each plug-in keeps in the open session file.
class IPluginDataRepository
{
public:
    virtual ~IPluginDataRepository() = default;

    // The stored bytes; empty when the plug-in stored nothing or they cannot be read.
    // Waits for the database thread.
    virtual std::string loadPluginData(quint16 pluginId) = 0;
    // Never waits; nothing happens while no session file is open.
    virtual void savePluginData(quint16 pluginId, const QByteArray& data) = 0;
};

} // namespace Kestrune::Core
