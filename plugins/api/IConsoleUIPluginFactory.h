#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace Kestrune::UI {

class IConsoleUiInterface;
class IConsoleUiPlugin;

// What a UI plug-in library exposes through its root object. The order of the operations
// is the contract with separately built plug-ins.
class IConsoleUIPluginFactory
{
public:
    virtual ~IConsoleUIPluginFactory() = default;

    // Never called by the host; it keeps the later operations in their places.
    virtual QString apiVersion() const = 0;
    // The id of the core plug-in this UI plug-in belongs to; data is relayed by it.
    virtual quint16 id() const = 0;
    // Called once, in the GUI thread, with the absolute folder of the library.
    virtual std::shared_ptr<IConsoleUiPlugin> create(const QString& folder,
                                                     std::shared_ptr<IConsoleUiInterface> uiInterface) = 0;
};

} // namespace Kestrune::UI

#define KESTRUNE_CONSOLE_UI_PLUGIN_FACTORY_IID "org.mixdesk.Kestrune.IConsoleUIPluginFactory/1.0"

Q_DECLARE_INTERFACE(Kestrune::UI::IConsoleUIPluginFactory, KESTRUNE_CONSOLE_UI_PLUGIN_FACTORY_IID)
