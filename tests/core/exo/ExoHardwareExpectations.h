#pragma once

#include "core/io/IExoCardHardwareProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// What a listener's device is expected to be: its kinds and its socket counts.
struct DeviceShape
{
    Kestrune::Core::PortDeviceType portDeviceType;
    Kestrune::Core::DeviceType deviceType;
    int inputs;
    int outputs;
};

// Sender sockets (the card's inputs) and receiver sockets of a card.
inline std::pair<int, int> socketCounts(const Kestrune::Core::HardwareCard& card)
{
    int inputs = 0;
    int outputs = 0;
    for (const auto& socket : card.sockets())
        ++(socket->isSenderSocket() ? inputs : outputs);
    return {inputs, outputs};
}

// The one device a listener offers: number 1, and one I/O card numbered 1 holding its
// sockets, or no card when it has none.
inline void expectOneDevice(const std::vector<std::shared_ptr<Kestrune::Core::HardwareDevice>>& devices,
                            const DeviceShape& shape)
{
    ASSERT_EQ(devices.size(), 1u);
    const auto& device = devices.front();
    EXPECT_EQ(device->portDeviceType(), shape.portDeviceType);
    EXPECT_EQ(device->deviceType(), shape.deviceType);
    EXPECT_EQ(device->deviceNumber(), 1);
    if (shape.inputs == 0 && shape.outputs == 0) {
        EXPECT_TRUE(device->cards().empty());
        return;
    }
    ASSERT_EQ(device->cards().size(), 1u);
    const auto& card = device->cards().front();
    EXPECT_EQ(card->cardNumber(), 1);
    EXPECT_EQ(card->cardType(), Kestrune::Core::CardType::IOCard);
    EXPECT_EQ(socketCounts(*card), std::make_pair(shape.inputs, shape.outputs));
}

inline void expectOneDevice(const Kestrune::Core::IExoCardHardwareProvider& provider, const DeviceShape& shape)
{
    expectOneDevice(provider.hardware(), shape);
}
