#pragma once

#include <QByteArray>
#include <QString>

namespace Kestrune {

// The object a core plug-in library makes. The host keeps it for the whole run. The order
// of the operations is the contract with separately built plug-ins.
class IConsolePlugin
{
public:
    virtual ~IConsolePlugin() = default;

    // Asked in "PluginThread" while loading and from the GUI thread afterwards.
    virtual QString name() const = 0;
    virtual QString description() const = 0;
    // Never called by the host; it keeps the later operations in their places.
    virtual QString version() const = 0;
    // Called from the GUI thread.
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Called in "PluginThread".
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void receiveData(const QByteArray& data) = 0;
};

} // namespace Kestrune
