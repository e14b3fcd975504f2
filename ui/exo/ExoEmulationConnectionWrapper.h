#pragma once

#include "core/exo/IExoConnection.h"

#include <memory>

// Hands the card control an emulator's loopback link as the slot's byte link. The emulated
// card answers through the loopback itself, so bytes relayed by the engine are dropped.
class ExoEmulationConnectionWrapper : public Kestrune::Core::IExoConnection
{
public:
    explicit ExoEmulationConnectionWrapper(std::shared_ptr<Quorvel::EXO::IExoConnection> connection);
    ~ExoEmulationConnectionWrapper() override;

    void clear() override;
    std::uint8_t slot() const override;
    unsigned long readCount() const override;
    unsigned long read(char* buffer, unsigned long capacity) override;
    unsigned long write(const char* data, unsigned long count) override;
    void receiveExoData(const char* data, std::size_t size) override;

private:
    std::shared_ptr<Quorvel::EXO::IExoConnection> m_connection;
};
