#pragma once

#include "exo/IExoSlotListener.h"

#include <string>
#include <vector>

// Keeps each slot report as one text line, in order. It declines every card offer.
class RecordingExoSlotListener : public Quorvel::EXO::IExoSlotListener
{
public:
    std::vector<std::string> calls;

    void updatingStarted(Quorvel::EXO::CardUpdateTarget target, std::uint8_t unit) override
    {
        calls.push_back("updatingStarted " + number(target) + " " + std::to_string(unit));
    }
    void updatingFinished(Quorvel::EXO::CardUpdateTarget target, std::uint8_t unit, bool ok) override
    {
        calls.push_back("updatingFinished " + number(target) + " " + std::to_string(unit) + " " + (ok ? "true" : "false"));
    }
    void updatingProgress(Quorvel::EXO::CardUpdateTarget target, std::uint8_t unit, std::uint8_t percent) override
    {
        calls.push_back("updatingProgress " + number(target) + " " + std::to_string(unit) + " " + std::to_string(percent));
    }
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
    void updatingRequired(Quorvel::EXO::CardUpdateTarget target, std::uint8_t unit, std::uint32_t runningVersion,
                          std::uint32_t availableVersion) override
    {
        calls.push_back("updatingRequired " + number(target) + " " + std::to_string(unit) + " "
                        + std::to_string(runningVersion) + " " + std::to_string(availableVersion));
    }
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
    void cardRemovedFromSlot() override { calls.push_back("cardRemovedFromSlot"); }
    void cardChangedTo(Quorvel::EXO::ExoCardType type,
                       Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IGenericExoCard,
                                                           Quorvel::EXO::IGenericExoCardListener>&) override
    {
        calls.push_back("cardChangedTo " + number(type));
    }
    void cardChangedToV2424(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoV2424Card,
                                                                Quorvel::EXO::IExoV2424CardListener>&) override
    {
        calls.push_back("cardChangedToV2424");
    }
    void cardChangedToAes(
        Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoAesCard, Quorvel::EXO::IExoAesCardListener>&) override
    {
        calls.push_back("cardChangedToAes");
    }
    void cardChangedToAmm(
        Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoAmmCard, Quorvel::EXO::IExoAmmCardListener>&) override
    {
        calls.push_back("cardChangedToAmm");
    }
    void cardChangedToAvb(
        Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoAvbCard, Quorvel::EXO::IExoAvbCardListener>&) override
    {
        calls.push_back("cardChangedToAvb");
    }
    void cardChangedToDante6496(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoDante6496Card,
                                                                    Quorvel::EXO::IExoDante6496CardListener>&) override
    {
        calls.push_back("cardChangedToDante6496");
    }
    void cardChangedToHydra(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoHydraCard,
                                                                Quorvel::EXO::IExoHydraCardListener>&) override
    {
        calls.push_back("cardChangedToHydra");
    }
    void cardChangedToMadi(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoMadiCard,
                                                               Quorvel::EXO::IExoMadiCardListener>& factory) override
    {
        calls.push_back("cardChangedToMadi " + number(factory.type()));
    }
    void cardChangedToMic(
        Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoMicCard, Quorvel::EXO::IExoMicCardListener>&) override
    {
        calls.push_back("cardChangedToMic");
    }
    void cardChangedToOptocore(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoOptocoreCard,
                                                                   Quorvel::EXO::IExoOptocoreCardListener>&) override
    {
        calls.push_back("cardChangedToOptocore");
    }
    void cardChangedToRazid(Quorvel::EXO::ISingleExoCardFactory<Quorvel::EXO::IExoRazidCard,
                                                                Quorvel::EXO::IExoRazidCardListener>&) override
    {
        calls.push_back("cardChangedToRazid");
    }
    void chatServerCreated(const std::shared_ptr<Quorvel::EXO::IChatServer>& server) override
    {
        calls.push_back(std::string("chatServerCreated ") + (server ? "server" : "none"));
    }

private:
    template<typename E>
    static std::string number(E value)
    {
        return std::to_string(static_cast<unsigned>(value));
    }
};
