/*
 * Turns automixer reports into text lines in the list inherited from the common card listener, so
 * they keep their order among the general card reports. Each line is the method name followed by
 * its arguments, separated by spaces, and takeCalls hands over the lines and empties the list.
 */
#pragma once

#include "exo/cards/IExoAmmCardListener.h"
#include "tests/support/RecordingExoCardListener.h"

// An automixer card's listener; groups and assignments as their numbers.
class RecordingExoAmmCardListener : public RecordingExoCardListener<Quorvel::EXO::IExoAmmCardListener>
{
public:
    void channelWeightChanged(std::uint8_t channel, int weighting) override
    {
        // std::to_string promotes the 8-bit channel to int, so channel 3 is written as "3" and not
        // as a control character.
        calls.push_back("channelWeightChanged " + std::to_string(channel) + " " + std::to_string(weighting));
    }
    void channelGroupAssignmentChanged(std::uint8_t channel, Quorvel::EXO::AmmGroupAssign assignment) override
    {
        calls.push_back("channelGroupAssignmentChanged " + std::to_string(channel) + " "
                        + std::to_string(static_cast<unsigned>(assignment)));
    }
    void channelShareChanged(std::uint8_t channel, std::uint8_t share) override
    {
        calls.push_back("channelShareChanged " + std::to_string(channel) + " " + std::to_string(share));
    }
    void channelBypassChanged(std::uint8_t channel, bool on) override
    {
        calls.push_back("channelBypassChanged " + std::to_string(channel) + (on ? " true" : " false"));
    }
    void noiseFloorChanged(Quorvel::EXO::AmmGroup group, int floor) override
    {
        // The floor is signed, so group 1 at -50 reads "noiseFloorChanged 1 -50".
        calls.push_back("noiseFloorChanged " + std::to_string(static_cast<unsigned>(group)) + " " + std::to_string(floor));
    }
};
