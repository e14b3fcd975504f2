/*
 * Stands in for the owner of a card slot: it logs slot reports and decides whether an offered card
 * gets created. A card change first adds its line to `calls`, then goes through `offer`, which
 * looks the kind up in `accept` and, if it is there, asks the factory for a card attached to this
 * object's listener of that kind. Reports from the slot land in `calls` here, while reports from a
 * card land in that card listener's own list. Fill `accept` before the card change arrives,
 * because a declined offer is not kept for later.
 */
#pragma once

#include "exo/IExoSlotListener.h"
#include "exo/cards/IChatServer.h"
#include "exo/cards/IExoAesCard.h"
#include "exo/cards/IExoAmmCard.h"
#include "exo/cards/IExoAvbCard.h"
#include "exo/cards/IExoDante6496Card.h"
#include "exo/cards/IExoHydraCard.h"
#include "exo/cards/IExoMadiCard.h"
#include "exo/cards/IExoMicCard.h"
#include "exo/cards/IExoOptocoreCard.h"
#include "exo/cards/IExoRazidCard.h"
#include "exo/cards/IExoV2424Card.h"
#include "exo/cards/IGenericExoCard.h"
#include "tests/support/RecordingExoAesCardListener.h"
#include "tests/support/RecordingExoAmmCardListener.h"
#include "tests/support/RecordingExoAvbCardListener.h"
#include "tests/support/RecordingExoDante6496CardListener.h"
#include "tests/support/RecordingExoHydraCardListener.h"
#include "tests/support/RecordingExoMadiCardListener.h"
#include "tests/support/RecordingExoMicCardListener.h"
#include "tests/support/RecordingExoOptocoreCardListener.h"
#include "tests/support/RecordingExoRazidCardListener.h"
#include "tests/support/RecordingExoV2424CardListener.h"
#include "tests/support/RecordingGenericExoCardListener.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Keeps each slot report as one text line, in order. It declines every card offer except
// the kinds named in `accept` ("generic", "V2424", "Aes", "Amm", "Avb", "Dante6496",
// "Hydra", "Madi", "Mic", "Optocore", "Razid"), which it creates with the recording
// listener of that kind; the card made last is kept.
class RecordingExoSlotListener : public Quorvel::EXO::IExoSlotListener
{
public:
    // Holds the slot's own reports only; `takeCalls` empties this list and leaves the lists of the
    // card listeners as they are.
    std::vector<std::string> calls;

    // The reports so far; forgets them.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }
    // Starts empty, so no card is created until a kind is added. The match is exact and
    // case-sensitive: "madi" would not accept a "Madi" offer, and an unknown name is ignored
    // without notice.
    std::set<std::string> accept;
    // Takes every card it is offered.
    void acceptEveryKind()
    {
        // Replaces the set instead of adding to it. A new card kind needs its name here as well as
        // in its own `offer` call, or this method will not accept it.
        accept = {"generic", "V2424", "Aes", "Amm", "Avb", "Dante6496", "Hydra", "Madi", "Mic", "Optocore", "Razid"};
    }
    // Shared ownership keeps the card alive here. A declined offer or a removal from the slot does
    // not reset it, so it can still hold the card from an earlier change.
    std::shared_ptr<Quorvel::EXO::IExoCard> lastCard;
    std::shared_ptr<Quorvel::EXO::IChatServer> lastChatServer;
    // There is one listener per kind, made along with this object and passed to each accepted card
    // of that kind. If two such cards follow one another, the reports of both collect in the same
    // listener unless its list is emptied in between.
    std::shared_ptr<RecordingGenericExoCardListener> genericListener = std::make_shared<RecordingGenericExoCardListener>();
    std::shared_ptr<RecordingExoV2424CardListener> v2424Listener = std::make_shared<RecordingExoV2424CardListener>();
    std::shared_ptr<RecordingExoAesCardListener> aesListener = std::make_shared<RecordingExoAesCardListener>();
    std::shared_ptr<RecordingExoAmmCardListener> ammListener = std::make_shared<RecordingExoAmmCardListener>();
    std::shared_ptr<RecordingExoAvbCardListener> avbListener = std::make_shared<RecordingExoAvbCardListener>();
    std::shared_ptr<RecordingExoDante6496CardListener> dante6496Listener =
        std::make_shared<RecordingExoDante6496CardListener>();
    std::shared_ptr<RecordingExoHydraCardListener> hydraListener = std::make_shared<RecordingExoHydraCardListener>();
    std::shared_ptr<RecordingExoMadiCardListener> madiListener = std::make_shared<RecordingExoMadiCardListener>();
    std::shared_ptr<RecordingExoMicCardListener> micListener = std::make_shared<RecordingExoMicCardListener>();
    std::shared_ptr<RecordingExoOptocoreCardListener> optocoreListener =
        std::make_shared<RecordingExoOptocoreCardListener>();
    std::shared_ptr<RecordingExoRazidCardListener> razidListener = std::make_shared<RecordingExoRazidCardListener>();

    void updatingStarted(Quorvel::EXO::CardUpdateTarget target, std::uint8_t unit) override
    {
        calls.push_back("updatingStarted " + number(target) + " " + std::to_string(unit));
    }
    void updatingFinished(Quorvel::EXO::CardUpdateTarget target, std::uint8_t unit, bool ok) override
    {
        // The parentheses around the conditional are needed: `+` binds more tightly than `?:`, so
        // without them the joined string would become the condition.
        calls.push_back("updatingFinished " + number(target) + " " + std::to_string(unit) + " " + (ok ? "true" : "false"));
    }
    void updatingProgress(Quorvel::EXO::CardUpdateTarget target, std::uint8_t unit, std::uint8_t percent) override
    {
        calls.push_back("updatingProgress " + number(target) + " " + std::to_string(unit) + " " + std::to_string(percent));
    }
    // Fields stay in parameter order, so temperature 41, rate 48000 and version 7 give
    // "cardStatusChanged 41 48000 7 " followed by the date text.
    void cardStatusChanged(std::uint8_t temperature, std::uint32_t sampleRate, std::uint8_t version,
                           const std::string& fpgaDate) override
    {
        calls.push_back("cardStatusChanged " + std::to_string(temperature) + " " + std::to_string(sampleRate) + " "
                        + std::to_string(version) + " " + fpgaDate);
    }
    void cardIsInAmbrelMasterSlot(Quorvel::EXO::SlotPosition position) override
    {
        calls.push_back("cardIsInAmbrelMasterSlot " + number(position));
    }
    // This numeric overload puts the running version before the available one: target value 0,
    // unit 1, running 3 and available 5 give "updatingRequired 0 1 3 5".
    void updatingRequired(Quorvel::EXO::CardUpdateTarget target, std::uint8_t unit, std::uint32_t runningVersion,
                          std::uint32_t availableVersion) override
    {
        calls.push_back("updatingRequired " + number(target) + " " + std::to_string(unit) + " "
                        + std::to_string(runningVersion) + " " + std::to_string(availableVersion));
    }
    // This text overload takes the available version first, the reverse of the numeric one, and
    // the line keeps that order: available "5" and running "3" end it with "5 3". Both overloads
    // log the same name, so the order of the last two fields depends on which was called.
    void updatingRequired(Quorvel::EXO::CardUpdateTarget target, std::uint8_t unit, std::string availableVersion,
                          std::string runningVersion) override
    {
        calls.push_back("updatingRequired " + number(target) + " " + std::to_string(unit) + " " + availableVersion
                        + " " + runningVersion);
    }
    void cardRestartComplete() override { calls.push_back("cardRestartComplete"); }
    void cardReady() override { calls.push_back("cardReady"); }
    void echoDataReceived(const std::string& data) override { calls.push_back("echoDataReceived " + data); }
    void cardIsUsingHostEngineType(Quorvel::EXO::HostEngineType type) override
    {
        calls.push_back("cardIsUsingHostEngineType " + number(type));
    }
    // Logs the removal without touching `lastCard` or the card listeners.
    void cardRemovedFromSlot() override { calls.push_back("cardRemovedFromSlot"); }
    void cardChangedTo(Quorvel::EXO::ExoCardType type,
                       Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IGenericExoCard,
                                                           Quorvel::EXO::IGenericExoCardListener>& factory) override
    {
        // Logged before the offer, so a slot report made while the factory creates the card comes
        // after this line. The other card changes keep the same order, and a declined card leaves
        // its line too.
        calls.push_back("cardChangedTo " + number(type));
        offer("generic", factory, genericListener);
    }
    void cardChangedToV2424(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoV2424Card,
                                                                Quorvel::EXO::IExoV2424CardListener>& factory) override
    {
        calls.push_back("cardChangedToV2424");
        offer("V2424", factory, v2424Listener);
    }
    void cardChangedToAes(
        Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoAesCard, Quorvel::EXO::IExoAesCardListener>& factory) override
    {
        calls.push_back("cardChangedToAes");
        offer("Aes", factory, aesListener);
    }
    void cardChangedToAmm(
        Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoAmmCard, Quorvel::EXO::IExoAmmCardListener>& factory) override
    {
        calls.push_back("cardChangedToAmm");
        offer("Amm", factory, ammListener);
    }
    void cardChangedToAvb(
        Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoAvbCard, Quorvel::EXO::IExoAvbCardListener>& factory) override
    {
        calls.push_back("cardChangedToAvb");
        offer("Avb", factory, avbListener);
    }
    void cardChangedToDante6496(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoDante6496Card,
                                                                    Quorvel::EXO::IExoDante6496CardListener>& factory) override
    {
        calls.push_back("cardChangedToDante6496");
        offer("Dante6496", factory, dante6496Listener);
    }
    void cardChangedToHydra(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoHydraCard,
                                                                Quorvel::EXO::IExoHydraCardListener>& factory) override
    {
        calls.push_back("cardChangedToHydra");
        offer("Hydra", factory, hydraListener);
    }
    void cardChangedToMadi(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoMadiCard,
                                                               Quorvel::EXO::IExoMadiCardListener>& factory) override
    {
        // The type is read from the factory, since this method gets no type argument; the line
        // therefore tells MADI variants apart by number.
        calls.push_back("cardChangedToMadi " + number(factory.type()));
        offer("Madi", factory, madiListener);
    }
    void cardChangedToMic(
        Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoMicCard, Quorvel::EXO::IExoMicCardListener>& factory) override
    {
        calls.push_back("cardChangedToMic");
        offer("Mic", factory, micListener);
    }
    void cardChangedToOptocore(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoOptocoreCard,
                                                                   Quorvel::EXO::IExoOptocoreCardListener>& factory) override
    {
        calls.push_back("cardChangedToOptocore");
        offer("Optocore", factory, optocoreListener);
    }
    void cardChangedToRazid(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoRazidCard,
                                                                Quorvel::EXO::IExoRazidCardListener>& factory) override
    {
        calls.push_back("cardChangedToRazid");
        offer("Razid", factory, razidListener);
    }
    void chatServerCreated(const std::shared_ptr<Quorvel::EXO::IChatServer>& server) override
    {
        // The `std::string` is needed because two character pointers cannot be added.
        calls.push_back(std::string("chatServerCreated ") + (server ? "server" : "none"));
        // A null server is stored as well, so a "none" report clears the one held before.
        lastChatServer = server;
    }

private:
    // `Listener` is deduced apart from `IListener` so that a pointer to a concrete recording
    // listener can be passed without a cast; with a single parameter for both, the two deductions
    // would conflict.
    template<typename ICard, typename IListener, typename Listener>
    void offer(const std::string& kind, Quorvel::EXO::ISingleExoCardFactory<ICard, IListener>& factory,
               const std::shared_ptr<Listener>& listener)
    {
        // When the kind is not in the set, the factory is not called at all and `lastCard` keeps
        // its value.
        if (accept.count(kind))
            lastCard = factory.create(listener);
    }

    // Scoped enumerations do not convert to numbers by themselves, so the cast is needed before
    // `std::to_string`; an enumerator of value 2 gives "2".
    template<typename E>
    static std::string number(E value)
    {
        return std::to_string(static_cast<unsigned>(value));
    }
};
