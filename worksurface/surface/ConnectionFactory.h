/*
 * Keeps the serial connection factory, task pool and logger that all sections have in common, so a
 * call to create passes only what differs between sections: the index, the message handler, the
 * queue and the settings.
 */
#pragma once

#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class ISectionConnection;
class ISerialConnectionFactory;
class ISerialMessageHandler;
class ISerialMessageQueue;
class ISettings;
class ITaskPool;
class Logger;

// Makes the connection of a section with its link and its firmware updater.
class ConnectionFactory
{
public:
    ConnectionFactory(std::shared_ptr<ISerialConnectionFactory> serialConnectionFactory,
                      std::shared_ptr<ITaskPool> taskPool, std::shared_ptr<Logger> logger);

    // Being const, a call leaves the shared pointers above unchanged, so one factory can serve
    // several sections.
    std::shared_ptr<ISectionConnection> create(quint8 sectionIndex, const std::shared_ptr<ISerialMessageHandler>& handler,
                                               const std::shared_ptr<ISerialMessageQueue>& queue,
                                               const std::shared_ptr<ISettings>& settings) const;

private:
    std::shared_ptr<ISerialConnectionFactory> m_serialConnectionFactory;
    std::shared_ptr<ITaskPool> m_taskPool;
    std::shared_ptr<Logger> m_logger;
};

} // namespace Kestrune::Worksurface
