#pragma once

#include "tests/support/FakeSession.h"
#include "tests/support/MemoryUiBankRepository.h"
#include "tests/support/MemoryUiChannelRepository.h"
#include "tests/support/ui/FakeConsoleSettings.h"
#include "tests/ui/layout/LayoutStrips.h"
#include "ui/layout/ChannelAssigner.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ChannelBankFactory.h"
#include "ui/layout/ChannelModel.h"
#include "ui/layout/Console.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/layout/UiChannelDataProvider.h"
#include "ui/session/Session.h"
#include "ui/strip/ChannelList.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// Every strip of a full console (60 inputs, 24 buses, the master, 8 matrix outputs, 10
// control groups, 2 solo channels, in the order the program lists them), none with a
// stored placement yet, with the interface console whose layout the assigner builds.
// Which repositories the assigner reads is the test's choice.
class ChannelAssignerFixture : public ::testing::Test
{
protected:
    using ChannelType = KestruneCore::ChannelType;
    // Bank number and position; -1, -1 for a strip no bank shows.
    using Place = std::pair<int, int>;

    static constexpr int InputCount = 60;
    static constexpr int BusCount = 24;
    static constexpr int MatrixCount = 8;
    static constexpr int ControlGroupCount = 10;
    static constexpr unsigned short MasterNumber = 25;

    ChannelAssignerFixture()
    {
        QList<UserInterface::Channel*> all;
        for (unsigned short n = 1; n <= InputCount; ++n)
            all << strips.addUnplaced(ChannelType::Input, n);
        for (unsigned short n = 1; n <= BusCount; ++n)
            all << strips.addUnplaced(ChannelType::Bus, n);
        UserInterface::Channel* master = strips.addUnplaced(ChannelType::Master, MasterNumber);
        all << master;
        for (unsigned short n = 1; n <= MatrixCount; ++n)
            all << strips.addUnplaced(ChannelType::Matrix, n);
        for (unsigned short n = 0; n < ControlGroupCount; ++n)
            all << strips.addUnplaced(ChannelType::ControlGroup, n);
        UserInterface::Channel* solo1 = strips.addUnplaced(ChannelType::Solo, 1);
        UserInterface::Channel* solo2 = strips.addUnplaced(ChannelType::Solo, 2);
        all << solo1 << solo2;
        channels = new UserInterface::ChannelList(all, master, solo1, solo2, &owner);
        session = new UserInterface::Session(&core, nullptr, nullptr, channels, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, &owner);
        console = new UserInterface::Console(nullptr, session, &banks, nullptr, nullptr, &settings, &owner);
    }

    // The assigner as the program builds it, over the given stores.
    UserInterface::ChannelAssigner* makeAssigner(std::shared_ptr<KestruneDatabase::IUiBankRepository> bankStore,
                                                 std::shared_ptr<KestruneDatabase::IUiChannelRepository> channelStore)
    {
        return new UserInterface::ChannelAssigner(
            std::make_shared<UserInterface::ChannelBankFactory>(&settings), console, channels, &banks,
            console->unusedChannels(), console->pinnedChannels(), std::move(bankStore), std::move(channelStore),
            std::make_shared<UserInterface::UiChannelDataProvider>(&settings), &settings, &owner);
    }

    // What the console does when a session load starts: the master bank goes back to the list.
    void startLoading()
    {
        core.loading = true;
        emit session->sessionLoadingStateChanged();
        core.loading = false;
    }

    UserInterface::Channel* strip(ChannelType type, int number) const
    {
        for (int row = 0; row < channels->count(); ++row) {
            UserInterface::Channel* channel = channels->at(row);
            if (channel->coreChannelType() == type && channel->channelNumber() == number)
                return channel;
        }
        ADD_FAILURE() << "no strip of type " << static_cast<int>(type) << " number " << number;
        return nullptr;
    }

    // Where the scene shows the strip: in the master bank or a bank of the list.
    Place shownAt(UserInterface::Channel* channel) const
    {
        const auto shows = [channel](UserInterface::ChannelBank* bank) {
            return bank && bank->contains(channel) && bank->channelAt(channel->indexInBank()) == channel;
        };
        if (shows(console->masterBank()))
            return {console->masterBank()->bankNumber(), channel->indexInBank()};
        for (int row = 0; row < banks.count(); ++row) {
            if (shows(banks.bankAt(row)))
                return {banks.bankAt(row)->bankNumber(), channel->indexInBank()};
        }
        return {-1, -1};
    }

    // The stored placement the strip reads.
    static Place storedPlace(UserInterface::Channel* channel)
    {
        return {channel->assignedBankNumber(), channel->indexInBank()};
    }

    LayoutStrips strips;
    FakeSession core;
    FakeConsoleSettings settings;
    UserInterface::ConsoleBanks banks;
    QObject owner;
    UserInterface::ChannelList* channels = nullptr;
    UserInterface::Session* session = nullptr;
    UserInterface::Console* console = nullptr;
};
