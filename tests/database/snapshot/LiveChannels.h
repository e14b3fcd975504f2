/*
 * Makes channel objects of six kinds on demand, all against the one console state given at
 * construction. Each call allocates a new object, so asking twice for one number gives two
 * distinct channels. Most kinds take a second constructor argument formed from the number by a
 * fixed offset: input n gets n - 1, bus n gets 63 + n, matrix n gets 89 + n and solo n gets 99 +
 * n.
 */
#pragma once

#include "core/console/BusChannel.h"
#include "core/console/ControlGroupChannel.h"
#include "core/console/InputChannel.h"
#include "core/console/MasterChannel.h"
#include "core/console/MatrixChannel.h"
#include "core/console/SoloChannel.h"

#include <QObject>

// Real console channels without strip blocks, sends or sockets: enough for the channel
// stores, which read only a channel's number and kind. Everything made belongs to owner.
class LiveChannels
{
public:
    explicit LiveChannels(KestruneCore::IConsoleState* consoleState)
        : state(consoleState)
    {
    }

    KestruneCore::IInputChannel* input(quint16 number)
    {
        // Numbers start at 1: a 0 would wrap to 65535 in the cast.
        return new KestruneCore::InputChannel(state, quint16(number - 1), number, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, {}, {}, {}, &owner);
    }

    KestruneCore::IBusChannel* bus(quint16 number)
    {
        // Bus 1 gets 64 and bus 24 gets 87, just below the master's 88.
        return new KestruneCore::BusChannel(state, quint16(63 + number), number, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {},
                                            24, &owner);
    }

    KestruneCore::IBusChannel* master()
    {
        // Both values are fixed, so every call makes a master with the same number.
        return new KestruneCore::MasterChannel(state, 88, 25, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, &owner);
    }

    KestruneCore::IBusChannel* matrix(quint16 number)
    {
        return new KestruneCore::MatrixChannel(state, quint16(89 + number), number, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               {}, &owner);
    }

    Kestrune::Core::ControlGroupChannel* group(quint16 number)
    {
        auto* created = new Kestrune::Core::ControlGroupChannel(state, number, nullptr, &owner);
        created->setDefaults();
        return created;
    }

    KestruneCore::ISoloChannel* solo(quint16 number)
    {
        return new KestruneCore::SoloChannel(state, quint16(99 + number), number, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, nullptr,
                                             KestruneCore::SoloBusType::SoloBus1, {}, nullptr, &owner);
    }

private:
    // Not owned, and handed to each channel made, so it has to outlive this object.
    KestruneCore::IConsoleState* state;
    // As a QObject parent it deletes its remaining children when it is destroyed, so the pointers
    // handed out end with this object. It also makes the class non-copyable.
    QObject owner;
};
