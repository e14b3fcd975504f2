/*
 * Builds live blocks for store tests, passing null for collaborators that a key lookup does not
 * need. Each call makes a new block with the shared console state and hands it to one owner, so
 * callers keep plain pointers that stay valid as long as this object lives.
 */
#pragma once

#include "common/OscAddress.h"
#include "core/console/MatrixBusSend.h"
#include "core/effects/Effect.h"
#include "core/io/IAudioSource.h"
#include "core/processing/GraphicEqualiser.h"
#include "core/processing/Insert.h"
#include "core/processing/Output.h"
#include "core/processing/Valvora.h"

#include "tests/support/FakeBus.h"

#include <QObject>

#include <memory>
#include <vector>

// Real processing blocks, effect slots and matrix sends without sockets, meters or engine:
// enough for their stores, which read only their keys. Everything made belongs to owner.
class LiveBlocks
{
public:
    // The state is kept as a plain pointer, so it has to outlive this object.
    explicit LiveBlocks(KestruneCore::IConsoleState* consoleState)
        : state(consoleState)
    {
    }

    KestruneCore::IGraphicEqualiser* graphicEqualiser(quint16 number)
    {
        return new KestruneCore::GraphicEqualiser(state, address("/graphiceq"), number, {}, {}, {}, {}, {}, {}, &owner);
    }

    KestruneCore::IInsert* insert(quint16 channel, KestruneCore::ChannelType type, KestruneCore::InsertType point)
    {
        return new KestruneCore::Insert(state, address("/insert"), channel, channel, type, point, 0,
                                        Kestrune::Core::DataLoadScope::Recalled, nullptr, nullptr, &owner);
    }

    KestruneCore::IOutput* output(quint16 channel, KestruneCore::ChannelType type)
    {
        return new KestruneCore::Output(state, address("/output"), channel, channel, type, nullptr, nullptr, &owner);
    }

    KestruneCore::IValvora* valvora(quint16 channel, KestruneCore::ChannelType type)
    {
        return new KestruneCore::Valvora(state, channel, channel, type, nullptr, &owner);
    }

    KestruneCore::IMatrixBusSend* matrixBusSend(quint16 matrixInput, quint16 busId)
    {
        // The send takes a plain pointer to its bus, so the bus is kept here. Holding it through
        // unique_ptr keeps its address fixed when the vector grows.
        buses.push_back(std::make_unique<FakeBus>(busId));
        return new KestruneCore::MatrixBusSend(state, matrixInput, buses.back().get(), &owner);
    }

    KestruneCore::IEffect* effect(quint16 number)
    {
        return new KestruneCore::Effect(number, nullptr, nullptr, state, &owner);
    }

private:
    static Common::OscAddress address(const char* path) { return Common::OscAddress(QString::fromLatin1(path)); }

    KestruneCore::IConsoleState* state;
    // Declared before owner and so destroyed after it: the sends go first, while their buses still
    // exist.
    std::vector<std::unique_ptr<FakeBus>> buses;
    QObject owner;
};
