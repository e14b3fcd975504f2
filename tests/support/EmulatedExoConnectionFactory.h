#pragma once

#include "core/exo/IExoConnection.h"
#include "core/exo/IExoConnectionFactory.h"

#include "exo/HostEngineType.h"
#include "exo/IExoLogger.h"
#include "exo/emulation/ExoEmulator.h"

#include <QThread>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// An emulator's loopback connection as a slot's byte link; keeps the bytes handed in from
// outside, with the thread that handed them.
class EmulatedExoConnection : public Kestrune::Core::IExoConnection
{
public:
    explicit EmulatedExoConnection(std::shared_ptr<Quorvel::EXO::IExoConnection> inner)
        : m_inner(std::move(inner))
    {
    }

    void clear() override { m_inner->clear(); }
    std::uint8_t slot() const override { return m_inner->slot(); }
    unsigned long readCount() const override
    {
        ++readCountCalls;
        return m_inner->readCount();
    }
    unsigned long read(char* buffer, unsigned long capacity) override { return m_inner->read(buffer, capacity); }
    unsigned long write(const char* data, unsigned long count) override { return m_inner->write(data, count); }
    void receiveExoData(const char* data, std::size_t size) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        received.emplace_back(data, size);
        receivers.push_back(QThread::currentThread());
    }

    // The library asks once per pump of its slot.
    mutable std::atomic<int> readCountCalls{0};
    std::vector<std::string> received;
    std::vector<QThread*> receivers;

private:
    std::shared_ptr<Quorvel::EXO::IExoConnection> m_inner;
    std::mutex m_mutex;
};

// Hands out, per slot index, the connection of one emulator (slot number = index + 1), as
// the desktop does; records the indexes asked for and every connection made.
class EmulatedExoConnectionFactory : public Kestrune::Core::IExoConnectionFactory
{
public:
    explicit EmulatedExoConnectionFactory(std::shared_ptr<Quorvel::EXO::IExoLogger> logger)
        : m_logger(std::move(logger))
    {
    }

    std::shared_ptr<Kestrune::Core::IExoConnection> create(quint8 slotIndex) const override
    {
        indexes.push_back(slotIndex);
        auto made = std::make_shared<EmulatedExoConnection>(emulator(slotIndex).connection());
        connections.push_back(made);
        return made;
    }

    Quorvel::EXO::Emulation::ExoEmulator& emulator(quint8 slotIndex) const
    {
        auto& entry = m_emulators[slotIndex];
        if (!entry)
            entry = std::make_unique<Quorvel::EXO::Emulation::ExoEmulator>(
                std::uint8_t(slotIndex + 1), Quorvel::EXO::HostEngineType::Kestrune, m_logger);
        return *entry;
    }

    mutable std::vector<quint8> indexes;
    mutable std::vector<std::shared_ptr<EmulatedExoConnection>> connections;

private:
    std::shared_ptr<Quorvel::EXO::IExoLogger> m_logger;
    mutable std::map<quint8, std::unique_ptr<Quorvel::EXO::Emulation::ExoEmulator>> m_emulators;
};
