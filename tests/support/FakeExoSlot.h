/*
 * Stands in for an EXO slot so that code driving one can run against chosen answers. A test sets
 * the public fields first. The overrides then answer from those fields and leave a trace: card
 * commands go into calls as text, update requests into updates by target, and readiness queries
 * into a counter. Nothing here changes readiness or clears an update need after a successful
 * update, so the test moves the state on itself.
 */
#pragma once

#include "exo/IExoCardUpdateListener.h"
#include "exo/IExoSlot.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A library slot whose readiness and update needs a test sets per target; keeps every call
// and the update listener it was last given.
class FakeExoSlot : public Quorvel::EXO::IExoSlot
{
public:
    bool ready = true;
    // Refuses every update, as a slot does that finds no usable image.
    bool refuseUpdates = false;
    // A target with no entry counts as needing no update.
    std::map<Quorvel::EXO::CardUpdateTarget, bool> requiresUpdate;
    std::vector<Quorvel::EXO::CardUpdateTarget> updates;
    // Shared ownership keeps the last accepted listener alive, so a test can call it after
    // update() has returned.
    std::shared_ptr<Quorvel::EXO::IExoCardUpdateListener> updateListener;
    // Update requests are not listed here but in updates, so the relative order of commands and
    // updates is not kept.
    std::vector<std::string> calls;
    int readyQuestions = 0;

    bool cardReady() const override
    {
        // The interface makes this query const, so the counter is reached through a cast; the slot
        // object itself must not be declared const.
        ++const_cast<FakeExoSlot*>(this)->readyQuestions;
        return ready;
    }
    void disconnectCard() override { calls.push_back("disconnectCard"); }
    void restart() override { calls.push_back("restart"); }
    void sendEcho(const std::uint8_t*, unsigned long) override { calls.push_back("sendEcho"); }
    void overrideCardEngineType(Quorvel::EXO::HostEngineType type) override
    {
        // The type is written as its number, so a type with value 2 is kept as
        // "overrideCardEngineType(2)".
        calls.push_back("overrideCardEngineType(" + std::to_string(int(type)) + ")");
    }
    void requestCardEngineType() override { calls.push_back("requestCardEngineType"); }
    void setCardTimeoutDisabled(bool) override { calls.push_back("setCardTimeoutDisabled"); }
    bool currentCardRequiresUpdate(Quorvel::EXO::CardUpdateTarget target) const override
    {
        // find() is used because operator[] would insert an entry and is not available on a const
        // map.
        const auto it = requiresUpdate.find(target);
        return it != requiresUpdate.end() && it->second;
    }
    bool update(Quorvel::EXO::CardUpdateTarget target) override
    {
        // The target is noted before the refusal is applied, so refused requests appear in the
        // list too. This overload leaves updateListener as it was.
        updates.push_back(target);
        return !refuseUpdates;
    }
    bool update(std::shared_ptr<Quorvel::EXO::IExoCardUpdateListener> listener,
                Quorvel::EXO::CardUpdateTarget target) override
    {
        updates.push_back(target);
        // A refusal returns before the listener is stored, so one from an earlier accepted update
        // stays in place.
        if (refuseUpdates)
            return false;
        updateListener = std::move(listener);
        return true;
    }
};
