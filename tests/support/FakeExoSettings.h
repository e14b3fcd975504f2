/*
 * Supplies settings and firmware images to the code under test from public fields that are read at
 * each query, so a test can change them midway. Images sit in three maps, one each for cards,
 * racks and Optocore. For each kind, hasUpdateFileFor() tells whether an image is present and
 * updateFileFor() hands it out, both from the same map, so the two answers agree.
 */
#pragma once

#include "exo/IExoSettings.h"
#include "exo/updaters/IExoFirmwareFile.h"

#include <map>
#include <memory>
#include <utility>

// The host's settings with every switch settable and images per card code and target,
// rack type and Optocore image.
class FakeExoSettings : public Quorvel::EXO::IExoSettings
{
public:
    // The defaults describe a host that reports the input rate, forces automatic SRC and updates
    // MADI on a rate change, but neither updates racks by itself nor forces the MADI format.
    bool reportRate = true;
    std::uint8_t retryCount = 5;
    bool automaticRackUpdate = false;
    bool forceAutoSrc = true;
    bool updateMadiOnRateChange = true;
    bool forceMadiFormat = false;
    // Keyed by card type and target together, so an image stored for one target is not found for
    // another target of the same card.
    std::map<std::pair<Quorvel::EXO::ExoCardType, Quorvel::EXO::CardUpdateTarget>,
             std::shared_ptr<Quorvel::EXO::IExoFirmwareFile>>
        cardImages;
    // Rack and Optocore images have no setter; a test writes to these two maps directly.
    std::map<Quorvel::EXO::V2424RackType, std::shared_ptr<Quorvel::EXO::IExoFirmwareFile>> rackImages;
    std::map<Quorvel::EXO::OptocoreUpdateType, std::shared_ptr<Quorvel::EXO::IExoFirmwareFile>> optocoreImages;
    // Counts requests for card images only, including those that find nothing. Presence checks and
    // rack or Optocore requests leave it unchanged.
    mutable int imageLookups = 0;

    void setImage(Quorvel::EXO::ExoCardType type, Quorvel::EXO::CardUpdateTarget target,
                  std::shared_ptr<Quorvel::EXO::IExoFirmwareFile> file)
    {
        // Replaces any image already stored for the pair. Storing a null pointer makes the pair
        // read as having no image.
        cardImages[{type, target}] = std::move(file);
    }

    bool reportInputSamplerate() const override { return reportRate; }
    std::uint8_t maxCardUpdateRetryCount() const override { return retryCount; }
    bool hasUpdateFileFor(Quorvel::EXO::ExoCardType type, Quorvel::EXO::CardUpdateTarget target) const override
    {
        auto it = cardImages.find({type, target});
        // An entry alone is not enough: the pointer in it must also be set. The check matters
        // because a test can store null to withdraw an image.
        return it != cardImages.end() && it->second;
    }
    bool hasUpdateFileFor(Quorvel::EXO::V2424RackType type) const override
    {
        auto it = rackImages.find(type);
        return it != rackImages.end() && it->second;
    }
    bool hasUpdateFileFor(Quorvel::EXO::OptocoreUpdateType type) const override
    {
        auto it = optocoreImages.find(type);
        return it != optocoreImages.end() && it->second;
    }
    bool automaticV2424RackUpdateEnabled() const override { return automaticRackUpdate; }
    bool forceDante6496AutoSrc() const override { return forceAutoSrc; }
    bool updateMadiSettingsOnSampleRateChange() const override { return updateMadiOnRateChange; }
    bool forceMadiFormatFromHost() const override { return forceMadiFormat; }
    std::shared_ptr<Quorvel::EXO::IExoFirmwareFile> updateFileFor(Quorvel::EXO::ExoCardType type,
                                                                  Quorvel::EXO::CardUpdateTarget target) override
    {
        // Counted before the search, so a failed request also shows up in the total.
        ++imageLookups;
        auto it = cardImages.find({type, target});
        // Using find() instead of the index operator keeps a failed request from adding an empty
        // entry to the map. The image is returned as a shared pointer, so the caller can keep it
        // after the map entry is replaced.
        return it == cardImages.end() ? nullptr : it->second;
    }
    std::shared_ptr<Quorvel::EXO::IExoFirmwareFile> updateFileFor(Quorvel::EXO::V2424RackType type) override
    {
        auto it = rackImages.find(type);
        return it == rackImages.end() ? nullptr : it->second;
    }
    std::shared_ptr<Quorvel::EXO::IExoFirmwareFile> updateFileFor(Quorvel::EXO::OptocoreUpdateType type) override
    {
        auto it = optocoreImages.find(type);
        // A missing Optocore image gives null, as the other two overloads do, so callers handle
        // all three kinds the same way.
        return it == optocoreImages.end() ? nullptr : it->second;
    }
};
