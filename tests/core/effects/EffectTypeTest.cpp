/*
 * Checks what the free functions derive from an EffectType: its name, its two groupings and
 * whether it takes a delay resource. Both tests cast plain numbers to the enumeration, so they
 * also cover values on either side of it.
 */
#include "core/effects/EffectType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace KestruneCore;

TEST(EffectType, NamesAndGroupsFollowTheTypeTable)
{
    struct Case
    {
        int type;
        const char* name;
        const char* groupName;
        const char* commonGroup;
    };
    // Type 31 is the row where the two groupings differ: its group name is its own, while its
    // common group is Delay.
    const std::vector<Case> cases{
        { 0, "No Effect", "No group", "No group" },
        { 4, "Ambient Hall", "Reverb", "Reverb" },
        { 17, "Non-Linear Thickener", "Reverb", "Reverb" },
        { 22, "Diffuse Delay", "Delay", "Delay" },
        { 24, "Enhancer", "Special", "Special" },
        { 27, "Vocal Chorus", "Chorus", "Chorus" },
        { 30, "Stereo Thicken", "Stereo Thicken", "Stereo Thicken" },
        { 31, "Ten Tap Delay", "Ten Tap Delay", "Delay" },
        // Outside the enumeration: answers as None.
        { 32, "No Effect", "No group", "No group" },
        { -1, "No Effect", "No group", "No group" },
    };
    for (const Case& c : cases) {
        const auto type = static_cast<EffectType>(c.type);
        EXPECT_EQ(effectTypeName(type), QString(c.name)) << c.type;
        EXPECT_EQ(effectTypeGroupName(type), QString(c.groupName)) << c.type;
        EXPECT_EQ(effectTypeCommonGroup(type), QString(c.commonGroup)) << c.type;
    }
}

TEST(EffectType, DelaysChorusesFlangerAndTenTapDelayTakeADelayResource)
{
    const std::vector<int> resourceTypes{ 21, 22, 23, 25, 26, 27, 28, 31 };
    // The loop starts below 0 and ends above 31, so numbers outside the enumeration must answer
    // false as well.
    for (int value = -1; value <= 33; ++value) {
        const bool expected = std::find(resourceTypes.begin(), resourceTypes.end(), value) != resourceTypes.end();
        EXPECT_EQ(effectTypeUsesDelayResource(static_cast<EffectType>(value)), expected) << value;
    }
}
