#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QHostAddress;

namespace Kestrune::UI {

class ILayoutController;

// The console as UI plug-ins see it. The order of the operations is the contract with
// separately built plug-ins. Called in the GUI thread.
class IConsoleUiInterface
{
public:
    virtual ~IConsoleUiInterface() = default;

    virtual bool extendedChannelModeEnabled() const = 0;
    virtual QString consoleName() const = 0;
    virtual QHostAddress consoleIpAddress() const = 0;
    virtual bool corePluginIsEnabled(quint16 id) const = 0;
    virtual void enableCorePlugin(quint16 id, bool enabled) = 0;
    virtual ILayoutController* layout() const = 0;
    // Delivered to the core plug-in with that id in the plug-in thread; nothing when none has it.
    virtual void sendDataToCorePlugin(quint16 id, const QByteArray& data) = 0;
};

} // namespace Kestrune::UI
