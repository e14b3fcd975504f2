#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>

namespace Kestrune {

class IServerConnectionManager;
class IConsolePropertyController;
class ISnapshotController;
class IMeterController;
class IGraphicEQController;
class IMatrixController;
class IChannelController;
class IChannelInputController;
class IChannelInsertController;
class IChannelEqualiserController;
class IChannelBusSendController;
class IChannelDynamicsController;
class IConsolePropertyChangeListener;
class ISnapshotChangeListener;
class IGraphicsEqualiserChangeListener;
class IMatrixChangeListener;
class IChannelChangeListener;
class IChannelInputChangeListener;
class IChannelInsertChangeListener;
class IChannelEqualiserChangeListener;
class IChannelBusSendChangeListener;
class IChannelDynamicsChangeListener;

// What the host hands a core plug-in. The controllers belong to the host; listeners are
// kept for the rest of the run (a null one, or one already registered, is ignored). The
// order of the operations is the contract with separately built plug-ins.
class IConsoleInterface
{
public:
    virtual ~IConsoleInterface() = default;

    // Hands the data to the UI plug-ins with that id.
    virtual void postDataFromPlugin(quint16 id, const QByteArray& data) = 0;
    // A notice only; the host takes no action on it.
    virtual void pluginSuspendedChanged() = 0;
    virtual std::shared_ptr<IServerConnectionManager> connectionManager() const = 0;
    virtual IConsolePropertyController* consoleController() const = 0;
    virtual ISnapshotController* snapshotController() const = 0;
    virtual IMeterController* meterController() const = 0;
    virtual IGraphicEQController* graphicEQController() const = 0;
    virtual IMatrixController* matrixController() const = 0;
    virtual IChannelController* channelController() const = 0;
    virtual IChannelInputController* channelInputController() const = 0;
    virtual IChannelInsertController* channelInsertController() const = 0;
    virtual IChannelEqualiserController* channelEqualiserController() const = 0;
    virtual IChannelBusSendController* channelBusSendController() const = 0;
    virtual IChannelDynamicsController* channelDynamicsController() const = 0;
    virtual void registerListener(const std::shared_ptr<IConsolePropertyChangeListener>& listener) = 0;
    virtual void registerListener(const std::shared_ptr<ISnapshotChangeListener>& listener) = 0;
    virtual void registerListener(const std::shared_ptr<IGraphicsEqualiserChangeListener>& listener) = 0;
    virtual void registerListener(const std::shared_ptr<IMatrixChangeListener>& listener) = 0;
    virtual void registerListener(const std::shared_ptr<IChannelChangeListener>& listener) = 0;
    virtual void registerListener(const std::shared_ptr<IChannelInputChangeListener>& listener) = 0;
    virtual void registerListener(const std::shared_ptr<IChannelInsertChangeListener>& listener) = 0;
    virtual void registerListener(const std::shared_ptr<IChannelEqualiserChangeListener>& listener) = 0;
    virtual void registerListener(const std::shared_ptr<IChannelBusSendChangeListener>& listener) = 0;
    virtual void registerListener(const std::shared_ptr<IChannelDynamicsChangeListener>& listener) = 0;
};

} // namespace Kestrune
