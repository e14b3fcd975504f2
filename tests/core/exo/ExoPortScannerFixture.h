/*
 * Sets up a port scanner for one expansion slot with mostly real collaborators and gives tests the
 * means to drive and observe it. A test offers a card through one of the scanner's entries; the
 * scanner then works on the shared port, card state and socket controller, while recording doubles
 * note the calls made to the library card and the conformer. Log lines gather in a shared logger
 * and are fetched with `takeLines`. Work that the scanner queues runs only when the test calls
 * `processEvents`, so a test can check the state before and after it.
 */
#pragma once

#include "core/exo/ExoCardSocketController.h"
#include "core/exo/ExoCardState.h"
#include "core/exo/ExoIODeviceFactory.h"
#include "core/exo/ExoPortScanner.h"
#include "core/io/CardStructureConformer.h"
#include "core/io/DeviceStructureConformer.h"
#include "core/io/ExoPort.h"
#include "core/io/IExoCardHardwareProvider.h"
#include "core/io/IODevice.h"
#include "core/io/IOHardwareFactory.h"
#include "core/io/PortStructureConformer.h"
#include "core/io/SamplerateSource.h"
#include "core/io/SocketInfoParameters.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/FakeExoCardFactory.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/FakeSessionData.h"
#include "tests/support/FakeSocketInfoRepository.h"
#include "tests/support/RecordingLibraryExoCards.h"
#include "tests/support/RecordingPortDataLoader.h"
#include "tests/support/RecordingPortStructureConformer.h"
#include "tests/support/RecordingSingleExoCardFactory.h"
#include "tests/support/TestSockets.h"

#include "exo/cards/IExoAesCardListener.h"
#include "exo/cards/IExoAmmCardListener.h"
#include "exo/cards/IExoDante6496CardListener.h"
#include "exo/cards/IExoMadiCardListener.h"
#include "exo/cards/IExoMicCardListener.h"
#include "exo/cards/IExoV2424CardListener.h"
#include "exo/cards/IGenericExoCardListener.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The scanner with its card-creation entry open to tests.
class TestExoPortScanner : public Kestrune::Core::ExoPortScanner
{
public:
    using ExoPortScanner::ExoPortScanner;
    using ExoPortScanner::internalCreateExoCard;
};

// Hardware a test hands the scanner as a card's provider; counts its readers' threads.
class ListedHardwareProvider : public Kestrune::Core::IExoCardHardwareProvider
{
public:
    // Without an argument the provider reports no hardware at all.
    explicit ListedHardwareProvider(std::vector<std::shared_ptr<Kestrune::Core::HardwareDevice>> devices = {})
        : list(std::move(devices))
    {
    }
    const std::vector<std::shared_ptr<Kestrune::Core::HardwareDevice>>& hardware() const override
    {
        // Every call adds an entry, so a thread that reads twice is listed twice. The list is
        // mutable because reading is const in the interface.
        readers.push_back(QThread::currentThread());
        return list;
    }

    std::vector<std::shared_ptr<Kestrune::Core::HardwareDevice>> list;
    mutable std::vector<QThread*> readers;
};

// The parameters are the library's card interface, its listener interface and the recording card
// that stands for the library's own. The aliases below fix one such set for each card kind.
template <typename ICard, typename IListener, typename Card>
using CardOffer = RecordingSingleExoCardFactory<ICard, IListener, Card>;
using MadiOffer =
    CardOffer<Quorvel::EXO::IExoMadiCard, Quorvel::EXO::IExoMadiCardListener, RecordingLibraryMadiCard>;
using AesOffer = CardOffer<Quorvel::EXO::IExoAesCard, Quorvel::EXO::IExoAesCardListener, RecordingLibraryAesCard>;
using AmmOffer = CardOffer<Quorvel::EXO::IExoAmmCard, Quorvel::EXO::IExoAmmCardListener, RecordingLibraryAmmCard>;
using MicOffer = CardOffer<Quorvel::EXO::IExoMicCard, Quorvel::EXO::IExoMicCardListener, RecordingLibraryMicCard>;
using V2424Offer =
    CardOffer<Quorvel::EXO::IExoV2424Card, Quorvel::EXO::IExoV2424CardListener, RecordingLibraryV2424Card>;
using Dante6496Offer = CardOffer<Quorvel::EXO::IExoDante6496Card,
                                 Quorvel::EXO::IExoDante6496CardListener,
                                 RecordingLibraryDante6496Card>;
using GenericOffer =
    CardOffer<Quorvel::EXO::IGenericExoCard, Quorvel::EXO::IGenericExoCardListener, RecordingLibraryGenericCard>;

// The first slot with its real port (16 input and 16 output sockets of the pool, hardware
// ids 0 to 15) over a session record, its real card state and socket controller, the real
// structure conformer chain behind a recording one, and the scanner, all in the test's
// thread. The card state's own lines on a card's arrival or removal are left out of
// `takeLines`.
class ExoPortScannerFixture : public ::testing::Test
{
protected:
    // The size of each pool, so the port gets 16 senders and 16 receivers.
    static constexpr unsigned int PoolSize = 16;

    // The members with initialisers are ready before this body runs. The port has to exist before
    // the scanner, which is constructed with it, and both port and sample rate source already hold
    // the session record by then.
    ExoPortScannerFixture()
    {
        std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>> senders;
        std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>> receivers;
        // The ids here run from 0 to 15 and appear in the names too, so input socket 3 is "in3"
        // and has hardware id 3.
        for (unsigned int id = 0; id < PoolSize; ++id) {
            senders.push_back(sockets.exoSender(QStringLiteral("in%1").arg(id), id));
            receivers.push_back(sockets.exoReceiver(QStringLiteral("out%1").arg(id), id));
        }
        port = std::make_shared<Kestrune::Core::ExoPort>(1, Kestrune::ExoSlotNumber::FirstSlot,
                                                         QStringLiteral("EXO 1"), senders, receivers, state,
                                                         socketController);
        port->setData(session);
        samplerate->setData(session);
        scanner = std::make_shared<TestExoPortScanner>(port, state, socketController, hardwareFactory, samplerate,
                                                       dataLoader, conformer, nullptr);
    }

    // The scanner's lines since the last call, without the card state's own.
    std::vector<std::string> takeLines()
    {
        // Compared as prefixes, since the text after them varies. "EXO card ready..." begins with
        // none of them and is therefore kept.
        static const char* const stateLines[] = {"EXO card changed to", "Temperature:", "CPU version:",
                                                 "FPGA date:", "Samplerate:", "EXO card removed"};
        std::vector<std::string> lines;
        for (const auto& text : logger->texts()) {
            // Searching backwards from position 0 can match only at the very start, so the same
            // words in the middle of a line do not hide it.
            const bool fromState = std::any_of(std::begin(stateLines), std::end(stateLines),
                                               [&text](const char* start) { return text.rfind(start, 0) == 0; });
            if (!fromState)
                lines.push_back(text);
        }
        // The filtered lines are discarded along with the others; a second call returns only what
        // was logged in between.
        logger->entries.clear();
        return lines;
    }

    // Offers a card of the kind to the scanner; the offer keeps the library card and the
    // listener it was given.
    template <typename Offer, typename Entry>
    std::shared_ptr<Offer> offer(Entry entry, Quorvel::EXO::ExoCardType type)
    {
        // The entry is a pointer to a scanner method and gets the offer by reference. Creation
        // happens inside that call, so the offer's card and listener can be read as soon as it is
        // returned, while queued work is still waiting.
        auto made = std::make_shared<Offer>(type);
        (scanner.get()->*entry)(*made);
        return made;
    }
    // Both MADI variants go through the same entry and differ only in the type the offer reports.
    std::shared_ptr<MadiOffer> offerMadi(Quorvel::EXO::ExoCardType type = Quorvel::EXO::ExoCardType::Madi)
    {
        return offer<MadiOffer>(&Kestrune::Core::ExoPortScanner::cardChangedToMadi, type);
    }
    std::shared_ptr<AesOffer> offerAes()
    {
        return offer<AesOffer>(&Kestrune::Core::ExoPortScanner::cardChangedToAes, Quorvel::EXO::ExoCardType::Aes);
    }
    std::shared_ptr<AmmOffer> offerAmm()
    {
        return offer<AmmOffer>(&Kestrune::Core::ExoPortScanner::cardChangedToAmm, Quorvel::EXO::ExoCardType::Amm);
    }
    std::shared_ptr<MicOffer> offerMic()
    {
        return offer<MicOffer>(&Kestrune::Core::ExoPortScanner::cardChangedToMic, Quorvel::EXO::ExoCardType::MicIn);
    }
    std::shared_ptr<V2424Offer> offerV2424()
    {
        return offer<V2424Offer>(&Kestrune::Core::ExoPortScanner::cardChangedToV2424,
                                 Quorvel::EXO::ExoCardType::V2424);
    }
    std::shared_ptr<Dante6496Offer> offerDante6496()
    {
        return offer<Dante6496Offer>(&Kestrune::Core::ExoPortScanner::cardChangedToDante6496,
                                     Quorvel::EXO::ExoCardType::Dante6496);
    }

    // Makes the provider and card the slot's, as a creation step yielding both would.
    void insert(std::shared_ptr<Kestrune::Core::IExoCardHardwareProvider> provider,
                std::shared_ptr<Quorvel::EXO::IExoCard> card)
    {
        // The lambda refers to the two arguments instead of copying them, so it is valid only for
        // the length of this call. Either argument may be null, which lets a test imitate a step
        // that yields only one half.
        scanner->internalCreateExoCard([&] { return Kestrune::Core::ExoCardCreationSteps::Creation(provider, card); });
    }

    // Puts a device on the port directly, without going through a conform.
    void addPortDevice(Kestrune::Core::DeviceType deviceType, unsigned short number = 1)
    {
        // The device has an empty card list and the MADI port device type, whatever device type is
        // asked for.
        port->addIoDevice(std::make_shared<KestruneCore::IODevice>(
            Kestrune::Core::PortType::PortExo, Kestrune::Core::PortDeviceType::Madi, number, deviceType,
            std::vector<std::shared_ptr<KestruneCore::ICard>>{}));
    }

    // The device types of the port, in order.
    std::vector<Kestrune::Core::DeviceType> portDevices() const
    {
        std::vector<Kestrune::Core::DeviceType> types;
        // The port hands out weak pointers, and the device is locked only for the moment its type
        // is read.
        for (int index = 0; index < port->count(); ++index)
            types.push_back(port->hardwareIoDeviceAt(index).lock()->deviceType());
        return types;
    }

    // The port reads its socket control mode from the stored information of its first
    // input socket; the record is bound on first use.
    void setSocketControlMode(Kestrune::Core::SocketControlMode mode)
    {
        // The first socket of the sender pool, hardware id 0; the others are left without a
        // record.
        const auto socket = port->senderSockets().front();
        // Later calls reuse the record, so a test can switch the mode repeatedly without adding
        // more records to the repository.
        if (!controlModeRecord) {
            Kestrune::Core::SocketInfoParameters parameters;
            parameters.socketInfoType = Kestrune::Core::SocketInfoParameters::SenderSocketInfo;
            parameters.portType = Kestrune::Core::PortType::PortExo;
            parameters.portNumber = 1;
            parameters.exoPort = true;
            controlModeRecord = repository->addRecord(parameters);
            // The socket gets only a weak reference here, which is why the fixture keeps the
            // record in a member.
            socket->setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>(controlModeRecord));
        }
        socket->setControlMode(mode);
        // Confirms that the port really reads the new mode. A failure ends only this helper, not
        // the calling test, although the test is still marked as failed.
        ASSERT_EQ(port->socketControlMode(), mode);
    }

    // Runs the queued calls waiting for objects of the test's thread. Tests call it before
    // clearing a card's record, so that leftovers from an offer do not show up in later
    // expectations.
    static void processEvents() { QCoreApplication::processEvents(); }

    TestSockets sockets;
    // Shared by the card state, the socket controller and the tests, so their lines land in one
    // list in the order they were written.
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    std::shared_ptr<Kestrune::Core::ExoCardState> state =
        std::make_shared<Kestrune::Core::ExoCardState>(std::make_shared<FakeExoSettings>(), logger, 1);
    std::shared_ptr<Kestrune::Core::ExoCardSocketController> socketController =
        std::make_shared<Kestrune::Core::ExoCardSocketController>(logger, 1);
    std::shared_ptr<FakeSessionData> session = std::make_shared<FakeSessionData>();
    std::shared_ptr<Kestrune::Core::SamplerateSource> samplerate = std::make_shared<Kestrune::Core::SamplerateSource>();
    // Has no initialiser because it needs the socket pools that the constructor fills first.
    std::shared_ptr<Kestrune::Core::ExoPort> port;
    std::shared_ptr<Kestrune::Core::IOHardwareFactory> hardwareFactory =
        std::make_shared<Kestrune::Core::IOHardwareFactory>();
    // The conformer chain and the control mode record use this same repository.
    std::shared_ptr<FakeSocketInfoRepository> repository = std::make_shared<FakeSocketInfoRepository>();
    std::shared_ptr<Kestrune::Core::PortStructureConformer> realConformer =
        std::make_shared<Kestrune::Core::PortStructureConformer>(
            repository, std::make_shared<Kestrune::Core::DeviceStructureConformer>(
                            std::make_shared<Kestrune::Core::CardStructureConformer>(
                                repository, std::make_shared<FakeExoCardFactory>()),
                            std::make_shared<Kestrune::Core::ExoIODeviceFactory>()));
    // Wraps the real conformer, so a test sees each conform with its type and hardware, and the
    // port is still changed by it.
    std::shared_ptr<RecordingPortStructureConformer> conformer =
        std::make_shared<RecordingPortStructureConformer>(realConformer);
    std::shared_ptr<RecordingPortDataLoader> dataLoader = std::make_shared<RecordingPortDataLoader>();
    // Declared after its collaborators, so the fixture lets go of it before it lets go of them.
    std::shared_ptr<TestExoPortScanner> scanner;
    // Null until a test sets a socket control mode for the first time.
    std::shared_ptr<FakeSocketInfo> controlModeRecord;
};
