#pragma once

#include "exo/IExoConnection.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// A slot's byte pipe: a test scripts what the card sends and reads back every write.
class FakeExoConnection : public Quorvel::EXO::IExoConnection
{
public:
    std::uint8_t slotNumber = 0;
    // Bytes from the card not read yet.
    std::string inbound;
    // One entry per write call.
    std::vector<std::string> writes;
    int clearCount = 0;

    void receive(const std::string& bytes) { inbound += bytes; }
    void receive(std::initializer_list<std::uint8_t> bytes) { inbound.append(bytes.begin(), bytes.end()); }

    // Every byte written so far, joined.
    std::string written() const
    {
        std::string all;
        for (const auto& w : writes)
            all += w;
        return all;
    }

    void clear() override
    {
        ++clearCount;
        inbound.clear();
    }
    std::uint8_t slot() const override { return slotNumber; }
    unsigned long readCount() const override { return static_cast<unsigned long>(inbound.size()); }
    unsigned long read(char* buffer, unsigned long capacity) override
    {
        const unsigned long count = std::min<unsigned long>(capacity, inbound.size());
        std::copy_n(inbound.data(), count, buffer);
        inbound.erase(0, count);
        return count;
    }
    unsigned long write(const char* data, unsigned long count) override
    {
        writes.emplace_back(data, count);
        return count;
    }
};
