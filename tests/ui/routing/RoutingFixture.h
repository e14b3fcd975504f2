/*
 * Builds the strips, devices and banks that routing tests work on. makeDevice() goes up from test
 * sockets through cards, device, port and scanner, then has the port factory make the facades;
 * strip() wraps a core channel in facades for the blocks it has and gives it a stored record. Both
 * share the factories, the socket store and one parent object. Scanners, records and banks are
 * also held in private vectors, so they last as long as the fixture. Member order matters:
 * factories point at members declared above them, and the parent of the facades comes last so that
 * it is destroyed first.
 */
#pragma once

#include "core/console/BusChannelList.h"
#include "core/console/IBusChannel.h"
#include "core/console/IInputChannel.h"
#include "core/io/Card.h"
#include "core/io/IODevice.h"
#include "core/io/LocalPortScanner.h"
#include "core/io/Port.h"
#include "tests/support/ConsoleAssemblyFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MemoryBankData.h"
#include "tests/support/MemoryUiChannelData.h"
#include "tests/support/TestSockets.h"
#include "ui/io/AudioReceiverFactory.h"
#include "ui/io/AudioSourceFactory.h"
#include "ui/io/Card.h"
#include "ui/io/CardFactory.h"
#include "ui/io/CardModelFactory.h"
#include "ui/io/IODeviceFactory.h"
#include "ui/io/IODeviceModel.h"
#include "ui/io/IODeviceModelFactory.h"
#include "ui/io/Port.h"
#include "ui/io/PortFactory.h"
#include "ui/io/SocketFactory.h"
#include "ui/io/SocketStore.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/strip/Channel.h"
#include "ui/strip/DynamicsFactory.h"
#include "ui/strip/DynamicsProcessorFactory.h"
#include "ui/strip/InsertFactory.h"
#include "ui/strip/MeterFactory.h"
#include "ui/strip/OutputFactory.h"
#include "ui/strip/PanFactory.h"
#include "ui/strip/PassbandFactory.h"

#include <map>
#include <memory>
#include <vector>

// The console's real input, bus and master channels shown through real interface strips
// (input group, output, inserts and keyed dynamics made by the real facade factories), and
// devices of real sockets on a real local port, shown through the real I/O facade chain.
// Every facade belongs to `facades`, which goes before the factories and the store.
class RoutingFixture : public ConsoleAssemblyFixture
{
protected:
    using ChannelMode = Kestrune::Core::ChannelMode;

    // One device on a port of its own; socket n (from 1) sits at index n - 1.
    struct TestDevice
    {
        // Both pointers are filled by makeDevice() and own nothing, so a TestDevice can be copied
        // or dropped while the facades live on in the fixture.
        UserInterface::Port* port = nullptr;
        UserInterface::IIODevice* device = nullptr;

        // Cards are counted from 0 here, although the core cards themselves are numbered from 1.
        UserInterface::Card* card(int index = 0) const { return device->cards()->itemAt(index); }
        UserInterface::SenderSocket* sender(int number, int cardIndex = 0) const
        {
            return card(cardIndex)->senderSocketAt(number - 1);
        }
        UserInterface::ReceiverSocket* receiver(int number, int cardIndex = 0) const
        {
            return card(cardIndex)->receiverSocketAt(number - 1);
        }
    };

    // Each card holds `count` senders and `count` receivers numbered from 1.
    TestDevice makeDevice(Kestrune::Core::DeviceType type, int count, int cards = 1,
                      Kestrune::SocketType senderType = Kestrune::SocketType::LocalAnalogInput)
    {
        // Built from the inside out, because each core layer takes the finished layer below it in
        // its constructor.
        std::vector<std::shared_ptr<KestruneCore::ICard>> coreCards;
        for (int c = 0; c < cards; ++c) {
            std::vector<std::shared_ptr<KestruneCore::IReceiverSocket>> outs;
            std::vector<std::shared_ptr<KestruneCore::ISenderSocket>> ins;
            for (int n = 1; n <= count; ++n) {
                // The name is made of device, card and socket: socket 3 on the first card of the
                // second device is "1-0-3", since devices and cards count from 0 here and sockets
                // from 1. A sender and a receiver with the same number share this name and differ
                // by hardware id.
                const QString name = QStringLiteral("%1-%2-%3").arg(m_devices.size()).arg(c).arg(n);
                const auto number = static_cast<unsigned short>(n);
                // The id is raised before each use, so the first receiver gets 5001 and the first
                // sender 5002. The counter belongs to the fixture, so ids do not repeat across its
                // devices.
                outs.push_back(testSockets.receiver(name, ++m_hardwareId, number));
                ins.push_back(testSockets.sender(name, ++m_hardwareId, number, senderType));
            }
            coreCards.push_back(std::make_shared<KestruneCore::Card>(Kestrune::Core::PortType::PortLocal,
                                                                     static_cast<unsigned short>(c + 1),
                                                                     Kestrune::Core::CardType::IOCard, outs, ins));
        }
        auto device = std::make_shared<KestruneCore::IODevice>(Kestrune::Core::PortType::PortLocal,
                                                               Kestrune::Core::PortDeviceType::LocalIO, 1, type,
                                                               std::move(coreCards));
        auto port = std::make_shared<Kestrune::Core::Port>(
            Kestrune::Core::PortType::PortLocal, 1, QStringLiteral("Local"),
            std::vector<std::shared_ptr<KestruneCore::IIODevice>>{device});
        auto scanner = std::make_shared<Kestrune::Core::LocalPortScanner>(port, nullptr);
        // Keeps the core side alive after this call, and raises the count that the next device's
        // socket names start with. Adding it before the names are built would shift them by one.
        m_devices.push_back(scanner);
        TestDevice made;
        made.port = ports.createPortFor(scanner, &facades);
        // The port was given exactly one device, so it sits at position 0.
        made.device = made.port->devices()->deviceAt(0);
        return made;
    }

    // The interface strip of a core channel, with a stored placement of its own.
    UserInterface::Channel* strip(KestruneCore::IAudioChannel* core)
    {
        // Only an input channel has an input group and a recording insert. For a bus or the master
        // the cast gives null and both facades stay null. The core channel itself must not be
        // null, since its output is read without a check.
        auto* input = dynamic_cast<KestruneCore::IInputChannel*>(core);
        UserInterface::AudioReceiver* inputSockets =
            input ? receiverGroups.createAudioReceiver(input->inputSockets(), &facades) : nullptr;
        // An input channel may still lack a recording insert, so the pointer is tested before a
        // facade is made for it.
        UserInterface::Insert* recording =
            input && input->recordingInsert() ? inserts.createInsertFor(input->recordingInsert(), &facades) : nullptr;
        // A null argument means the strip has no such block. Inserts and keyed dynamics are made
        // only where the core channel has them, while the output is made in every case.
        auto* strip = new UserInterface::Channel(
            core, inputSockets, nullptr, nullptr, outputs.createOutputFor(core->output(), core->panner(), &facades),
            core->insertA() ? inserts.createInsertFor(core->insertA(), &facades) : nullptr,
            core->insertB() ? inserts.createInsertFor(core->insertB(), &facades) : nullptr, recording, nullptr,
            nullptr, core->keyedDynamics() ? dynamics.createKeyedDynamics(core->keyedDynamics(), &facades) : nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, &facades);
        // The record takes its number from the strip, so the strip has to exist first. The fixture
        // keeps a shared pointer to the record as well.
        auto record = std::make_shared<MemoryUiChannelData>(strip->channelNumber(), core->channelType());
        m_records.push_back(record);
        strip->setData(record);
        return strip;
    }

    // The index is a position in `inputs` from 0, and at() throws if it lies past the end. The
    // mode is set before the strip is made, so the facades are built over a channel that is
    // already in that mode.
    UserInterface::Channel* inputStrip(int index, ChannelMode mode = ChannelMode::Mono)
    {
        setMode(inputs.at(index), mode);
        return strip(inputs.at(index));
    }

    // Writes to the core channel, not to a strip. A strip that already exists shows the new mode
    // too, so tests may change it as often as they need.
    static void setMode(KestruneCore::IChannel* channel, ChannelMode mode)
    {
        channel->stereoModeProperty.setValue(mode, false, Kestrune::Common::ValueChangeReason::Direct);
    }

    // A bank of eight positions holding the strips from position 0 on.
    UserInterface::ChannelBank* bank(const QList<UserInterface::Channel*>& strips)
    {
        // The number is the count of banks made so far, so the first bank is 0 and the next is 1.
        // It has to be read before the new record is added.
        const auto number = static_cast<quint16>(m_banks.size());
        m_banks.push_back(std::make_shared<MemoryBankData>(number, number));
        auto* made = new UserInterface::ChannelBank(m_banks.back(), BankSize, &facades);
        for (int i = 0; i < strips.size(); ++i)
            made->insertRow(i, strips.at(i));
        return made;
    }

    static constexpr int BankSize = 8;

    // These initialisers use `listFactory`, `state` and `owner` from the base class, which is
    // fully constructed before any member here.
    KestruneCore::BusChannelList buses = listFactory.createBusChannels(&state, owner);
    std::vector<KestruneCore::IInputChannel*> inputs = listFactory.createInputChannels(&state, nullptr, owner);
    TestSockets testSockets;

    // Each factory takes the addresses of factories or of the store declared above it. Members are
    // destroyed in reverse order, so a factory goes before those it points to; keep that order
    // when adding one.
    UserInterface::MeterFactory meterFacades;
    UserInterface::SocketStore store;
    UserInterface::SocketFactory socketFacades{&meterFacades, &store};
    UserInterface::AudioReceiverFactory receiverGroups{&socketFacades};
    UserInterface::AudioSourceFactory sourceGroups{&socketFacades};
    UserInterface::PanFactory pans;
    UserInterface::PassbandFactory passbands;
    UserInterface::OutputFactory outputs{&pans, &sourceGroups, &meterFacades};
    UserInterface::InsertFactory inserts{&receiverGroups, &sourceGroups};
    UserInterface::DynamicsProcessorFactory processors{&meterFacades};
    UserInterface::DynamicsFactory dynamics{&processors, &passbands, &socketFacades, &meterFacades};
    UserInterface::CardFactory cardFacades{&socketFacades};
    UserInterface::CardModelFactory cardModels{&cardFacades};
    UserInterface::IODeviceFactory deviceFacades{&cardModels};
    UserInterface::IODeviceModelFactory deviceModels{&deviceFacades};
    UserInterface::PortFactory ports{&deviceModels};

private:
    // Shared by all the sockets of one fixture; the first id handed out is one higher.
    unsigned int m_hardwareId = 5000;
    std::vector<std::shared_ptr<Kestrune::Core::LocalPortScanner>> m_devices;
    std::vector<std::shared_ptr<MemoryUiChannelData>> m_records;
    std::vector<std::shared_ptr<MemoryBankData>> m_banks;

protected:
    // Being the last member, it is destroyed first and takes its child facades with it while
    // scanners, records and banks still exist too. A member that facades use must be declared
    // above this line.
    QObject facades;
};
