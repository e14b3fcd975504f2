/*
 * Assembles the connection of one section from a serial link, an updater and the caller's message
 * handler and queue. The link comes from the serial connection factory, which must not be null;
 * the task pool and logger are shared by all connections made here.
 */
#include "worksurface/surface/ConnectionFactory.h"

#include "worksurface/connection/SectionConnection.h"
#include "worksurface/serial/ISerialConnectionFactory.h"
#include "worksurface/update/SectionUpdater.h"

namespace Kestrune::Worksurface {

ConnectionFactory::ConnectionFactory(std::shared_ptr<ISerialConnectionFactory> serialConnectionFactory,
                                     std::shared_ptr<ITaskPool> taskPool, std::shared_ptr<Logger> logger)
    : m_serialConnectionFactory(std::move(serialConnectionFactory))
    , m_taskPool(std::move(taskPool))
    , m_logger(std::move(logger))
{
}

std::shared_ptr<ISectionConnection> ConnectionFactory::create(quint8 sectionIndex,
                                                              const std::shared_ptr<ISerialMessageHandler>& handler,
                                                              const std::shared_ptr<ISerialMessageQueue>& queue,
                                                              const std::shared_ptr<ISettings>& settings) const
{
    // The settings are passed on as given, to the link's factory and to the updater alike.
    auto serialConnection = m_serialConnectionFactory->create(sectionIndex, settings);
    auto updater = std::make_unique<SectionUpdater>(m_taskPool, settings, m_logger);
    // The updater is moved in, so each section connection is the sole owner of its own, and the
    // factory keeps no hold on the link either.
    return std::make_shared<SectionConnection>(sectionIndex, handler, queue, std::move(serialConnection), m_taskPool,
                                               std::move(updater), m_logger);
}

} // namespace Kestrune::Worksurface
