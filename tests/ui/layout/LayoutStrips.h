#pragma once

#include "tests/support/FakeChannel.h"
#include "tests/support/MemoryUiChannelData.h"
#include "ui/strip/Channel.h"

#include <map>
#include <memory>
#include <vector>

// Strips over fake core channels, each with a stored placement of its own (unplaced at first).
class LayoutStrips
{
public:
    ~LayoutStrips()
    {
        // Strips go before the core channels they show.
        m_facades.clear();
    }

    UserInterface::Channel* add(const QString& name,
                                KestruneCore::ChannelType kind = KestruneCore::ChannelType::Input)
    {
        UserInterface::Channel* strip = addWithoutRecord(name, kind);
        auto record = std::make_shared<MemoryUiChannelData>(strip->channelNumber(), kind);
        m_records[strip] = record;
        strip->setData(record);
        return strip;
    }

    // A strip the channel assigner has not given a stored placement yet.
    UserInterface::Channel* addWithoutRecord(const QString& name,
                                             KestruneCore::ChannelType kind = KestruneCore::ChannelType::Input)
    {
        const auto number = static_cast<unsigned short>(m_cores.size());
        m_cores.push_back(std::make_unique<FakeChannel>(number, number, kind, name));
        m_facades.push_back(std::make_unique<UserInterface::Channel>(m_cores.back().get()));
        return m_facades.back().get();
    }

    MemoryUiChannelData& record(UserInterface::Channel* strip) { return *m_records.at(strip); }
    // Drops the stored placement, as a closed session does.
    void forget(UserInterface::Channel* strip) { m_records.erase(strip); }

private:
    std::vector<std::unique_ptr<FakeChannel>> m_cores;
    std::vector<std::unique_ptr<UserInterface::Channel>> m_facades;
    std::map<UserInterface::Channel*, std::shared_ptr<MemoryUiChannelData>> m_records;
};
