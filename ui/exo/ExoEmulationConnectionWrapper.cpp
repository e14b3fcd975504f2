/*
 * Adapts a connection of the card library to the interface the card control works with, passing
 * calls and their byte counts straight through to the shared link.
 */
#include "ui/exo/ExoEmulationConnectionWrapper.h"

#include <QDebug>

#include <utility>

// The forwarding methods use the pointer unchecked, so it must not be null; sharing it keeps the
// link alive as long as the wrapper.
ExoEmulationConnectionWrapper::ExoEmulationConnectionWrapper(std::shared_ptr<Quorvel::EXO::IExoConnection> connection)
    : m_connection(std::move(connection))
{
}

ExoEmulationConnectionWrapper::~ExoEmulationConnectionWrapper() = default;

void ExoEmulationConnectionWrapper::clear()
{
    m_connection->clear();
}

std::uint8_t ExoEmulationConnectionWrapper::slot() const
{
    return m_connection->slot();
}

unsigned long ExoEmulationConnectionWrapper::readCount() const
{
    return m_connection->readCount();
}

unsigned long ExoEmulationConnectionWrapper::read(char* buffer, unsigned long capacity)
{
    return m_connection->read(buffer, capacity);
}

unsigned long ExoEmulationConnectionWrapper::write(const char* data, unsigned long count)
{
    return m_connection->write(data, count);
}

void ExoEmulationConnectionWrapper::receiveExoData(const char*, std::size_t)
{
    qDebug() << "Emulation connection received EXO data......";
}
