#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace Kestrune {

class IConsoleInterface;
class IConsolePlugin;

// What a core plug-in library exposes through its root object. The order of the operations
// is the contract with separately built plug-ins.
class IConsolePluginFactory
{
public:
    virtual ~IConsolePluginFactory() = default;

    // Never called by the host; it keeps the later operations in their places.
    virtual QString apiVersion() const = 0;
    // The id under which the host files the plug-in and relays its data.
    virtual quint16 id() const = 0;
    // Called once, in "PluginThread".
    virtual std::shared_ptr<IConsolePlugin> create(std::shared_ptr<IConsoleInterface> consoleInterface) = 0;
};

} // namespace Kestrune

#define KESTRUNE_CONSOLE_PLUGIN_FACTORY_IID "org.mixdesk.Kestrune.IConsolePluginFactory/1.0"

Q_DECLARE_INTERFACE(Kestrune::IConsolePluginFactory, KESTRUNE_CONSOLE_PLUGIN_FACTORY_IID)
