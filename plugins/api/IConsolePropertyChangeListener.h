#pragma once

#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Changes of the session and of the bus layout.
// The host asks isListening right before every callback and skips it on false. The order
// of the operations is the contract with separately built plug-ins.
class IConsolePropertyChangeListener
{
public:
    virtual ~IConsolePropertyChangeListener() = default;

    virtual bool isListening() const = 0;
    virtual void sessionLoadStarted() = 0;
    virtual void sessionLoadFinished() = 0;
    virtual void sessionNameChanged(QString name) = 0;
    virtual void sessionFileUrlChanged(QString fileUrl) = 0;
    virtual void busModesChanged() = 0;
    virtual void busChangedToGroup() = 0;
    virtual void busChangedToAux() = 0;
};

} // namespace Kestrune
