#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

class QObject;

namespace Kestrune::UI {

class IPluginLayoutListener;

// The object a UI plug-in library makes: what the main menu shows of it, its view and the
// end of the data link with its core plug-in. The order of the operations is the contract
// with separately built plug-ins. Everything is called in the GUI thread.
class IConsoleUiPlugin
{
public:
    virtual ~IConsoleUiPlugin() = default;

    virtual QString name() const = 0;
    virtual QString description() const = 0;
    virtual QColor color() const = 0;
    virtual QString viewHeader() const = 0;
    virtual QString viewUrl() const = 0;
    virtual QString iconUrl() const = 0;
    // The object the plug-in's view is given; asked every time the list is read.
    virtual QObject* viewModel() = 0;
    // Null when the plug-in does not follow the console layout.
    virtual IPluginLayoutListener* layout() = 0;
    virtual void receiveDataFromCore(const QByteArray& data) = 0;
};

} // namespace Kestrune::UI
