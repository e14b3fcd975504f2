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
    UserInterface::Channel* add(const QString& name,
                                KestruneCore::ChannelType kind = KestruneCore::ChannelType::Input)
    {
        UserInterface::Channel* strip = addWithoutRecord(name, kind);
        auto record = std::make_shared<MemoryUiChannelData>(strip->channelNumber(), kind);
        m_records[strip] = record;
        strip->setData(record);
        return strip;
    }

    MemoryUiChannelData& record(UserInterface::Channel* strip) { return *m_records.at(strip); }

    // A strip of that kind and number with no stored placement yet, as a session load finds it.
    UserInterface::Channel* addUnplaced(KestruneCore::ChannelType kind, unsigned short number)
    {
        const auto engineId = static_cast<unsigned short>(m_cores.size());
        m_cores.push_back(std::make_unique<FakeChannel>(engineId, number, kind, QString::number(number)));
        return new UserInterface::Channel(m_cores.back().get(), m_cores.back().get());
    }

private:
    UserInterface::Channel* addWithoutRecord(const QString& name,
                                             KestruneCore::ChannelType kind = KestruneCore::ChannelType::Input)
    {
        const auto number = static_cast<unsigned short>(m_cores.size());
        m_cores.push_back(std::make_unique<FakeChannel>(number, number, kind, name));
        // As in the program, the strip is a child of its core channel (and so stays C++-owned when
        // the scene is handed it).
        return new UserInterface::Channel(m_cores.back().get(), m_cores.back().get());
    }

    std::vector<std::unique_ptr<FakeChannel>> m_cores;
    std::map<UserInterface::Channel*, std::shared_ptr<MemoryUiChannelData>> m_records;
};
