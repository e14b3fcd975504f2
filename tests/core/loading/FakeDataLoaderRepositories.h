/*
 * Gives a test the full set of in-memory repositories that the data loader graph takes. Six stores
 * are members, made together with the struct, and all() hands out the same pointers, so records
 * the loaders write there can be read through the members. The other stores are made inside all()
 * and can be reached only through the struct it returns. Two calls of all() therefore share the
 * six but not the rest, and loaders that must see the same records need the result of one call.
 */
#pragma once

#include "core/loading/DataLoaderRepositories.h"
#include "tests/support/FakeAutomixerRecord.h"
#include "tests/support/FakeBusChannelRecord.h"
#include "tests/support/FakeChannelBusSendRecord.h"
#include "tests/support/FakeControlGroupChannelRecord.h"
#include "tests/support/FakeDynamicsProcessorRecord.h"
#include "tests/support/FakeEffectRecord.h"
#include "tests/support/FakeEqualiserBandRecord.h"
#include "tests/support/FakeEqualiserRecord.h"
#include "tests/support/FakeGraphicEqualiserBandRecord.h"
#include "tests/support/FakeGraphicEqualiserRecord.h"
#include "tests/support/FakeInputChannelRecord.h"
#include "tests/support/FakeInputRecord.h"
#include "tests/support/FakeInsertRecord.h"
#include "tests/support/FakeKeyedDynamicsRecord.h"
#include "tests/support/FakeMatrixBusSendRecord.h"
#include "tests/support/FakeMultiBandDynamicsRecord.h"
#include "tests/support/FakeOutputRecord.h"
#include "tests/support/FakePanRecord.h"
#include "tests/support/FakePassbandRecord.h"
#include "tests/support/FakeReceiverSocketRecord.h"
#include "tests/support/FakeRepository.h"
#include "tests/support/FakeSenderSocketRecord.h"
#include "tests/support/FakeSoloChannelRecord.h"
#include "tests/support/FakeValvoraRecord.h"

#include <memory>

// One in-memory store of every kind a data loader binds. Each store is also kept under its
// in-memory type, for a test that looks at the records.
struct FakeDataLoaderRepositories
{
    // Names the concrete FakeRepository, so its own functions for finding and adding records stay
    // within reach of the test.
    template <typename Entity, typename Data, typename Record>
    using Store = std::shared_ptr<FakeRepository<Entity, Data, Record>>;

    // There are no parameters to deduce the types from, so each call has to spell out all three.
    template <typename Entity, typename Data, typename Record>
    static Store<Entity, Data, Record> store()
    {
        // Nothing is cached: two calls with the same types give two separate stores.
        return std::make_shared<FakeRepository<Entity, Data, Record>>();
    }

    // Made anew for each FakeDataLoaderRepositories, so tests with their own instance share no
    // records. A copy of the struct copies the pointers and so shares the stores.
    Store<KestruneCore::IInput, KestruneCore::IInputData, FakeInputRecord> inputs =
        store<KestruneCore::IInput, KestruneCore::IInputData, FakeInputRecord>();
    Store<KestruneCore::IPassband, KestruneCore::IPassbandData, FakePassbandRecord> passbands =
        store<KestruneCore::IPassband, KestruneCore::IPassbandData, FakePassbandRecord>();
    // The entity is from Kestrune::Core and its data from KestruneCore. The declaration and its
    // initialiser must name the same three types, since a FakeRepository of others is an unrelated
    // type.
    Store<Kestrune::Core::IPanner, KestruneCore::IPanData, FakePanRecord> panners =
        store<Kestrune::Core::IPanner, KestruneCore::IPanData, FakePanRecord>();
    Store<KestruneCore::IDynamicsProcessor, KestruneCore::IDynamicsProcessorData, FakeDynamicsProcessorRecord> processors =
        store<KestruneCore::IDynamicsProcessor, KestruneCore::IDynamicsProcessorData, FakeDynamicsProcessorRecord>();
    Store<Kestrune::Core::IAutomixer, Kestrune::Core::IAutomixerData, FakeAutomixerRecord> automixers =
        store<Kestrune::Core::IAutomixer, Kestrune::Core::IAutomixerData, FakeAutomixerRecord>();
    Store<KestruneCore::IReceiverSocket, KestruneCore::IReceiverSocketData, FakeReceiverSocketRecord> receivers =
        store<KestruneCore::IReceiverSocket, KestruneCore::IReceiverSocketData, FakeReceiverSocketRecord>();

    // All of them, as the loader graph takes them.
    Kestrune::Core::DataLoaderRepositories all() const
    {
        // A kind added to DataLoaderRepositories needs a line below; without one its field keeps
        // the value it was built with.
        Kestrune::Core::DataLoaderRepositories repositories;
        // Copies the pointer, not the store, so the test and the loaders work on the same records.
        repositories.inputs = inputs;
        // Made on the spot. To look at these records from a test, turn the store into a member, as
        // inputs is, and assign that here.
        repositories.inputChannels =
            store<KestruneCore::IInputChannel, KestruneCore::IInputChannelData, FakeInputChannelRecord>();
        repositories.busChannels = store<KestruneCore::IBusChannel, KestruneCore::IBusChannelData, FakeBusChannelRecord>();
        repositories.controlGroupChannels = store<KestruneCore::IControlGroupChannel,
                                                  KestruneCore::IControlGroupChannelData, FakeControlGroupChannelRecord>();
        repositories.soloChannels =
            store<KestruneCore::ISoloChannel, KestruneCore::ISoloChannelData, FakeSoloChannelRecord>();
        repositories.effects = store<KestruneCore::IEffect, KestruneCore::IEffectData, FakeEffectRecord>();
        repositories.equalisers = store<KestruneCore::IEqualiser, KestruneCore::IEqualiserData, FakeEqualiserRecord>();
        repositories.equaliserBands =
            store<KestruneCore::IEqualiserBand, Kestrune::Core::IEqualiserBandData, FakeEqualiserBandRecord>();
        repositories.passbands = passbands;
        repositories.panners = panners;
        repositories.dynamicsProcessors = processors;
        // Keyed and multi-band dynamics have stores of their own, apart from the processors
        // member, so their records are not to be looked for there.
        repositories.keyedDynamics =
            store<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData, FakeKeyedDynamicsRecord>();
        repositories.multiBandDynamics =
            store<KestruneCore::IMultiBandDynamics, KestruneCore::IMultiBandDynamicsData, FakeMultiBandDynamicsRecord>();
        repositories.valvoras = store<KestruneCore::IValvora, KestruneCore::IValvoraData, FakeValvoraRecord>();
        repositories.channelBusSends =
            store<KestruneCore::IChannelBusSend, KestruneCore::IChannelBusSendData, FakeChannelBusSendRecord>();
        repositories.matrixBusSends =
            store<KestruneCore::IMatrixBusSend, KestruneCore::IMatrixBusSendData, FakeMatrixBusSendRecord>();
        // The namespaces are the other way round from equaliserBands: here the entity is from
        // Kestrune::Core and the data from KestruneCore.
        repositories.graphicEqualiserBands = store<Kestrune::Core::IGraphicEqualiserBand,
                                                   KestruneCore::IGraphicEqualiserBandData, FakeGraphicEqualiserBandRecord>();
        repositories.graphicEqualisers =
            store<KestruneCore::IGraphicEqualiser, KestruneCore::IGraphicEqualiserData, FakeGraphicEqualiserRecord>();
        // The receiving side is a member and can be inspected; the sending side below is made per
        // call.
        repositories.receiverSockets = receivers;
        repositories.senderSockets =
            store<KestruneCore::ISenderSocket, KestruneCore::ISenderSocketData, FakeSenderSocketRecord>();
        repositories.inserts = store<KestruneCore::IInsert, KestruneCore::IInsertData, FakeInsertRecord>();
        repositories.outputs = store<KestruneCore::IOutput, KestruneCore::IOutputData, FakeOutputRecord>();
        repositories.automixers = automixers;
        // The returned struct shares ownership, so the stores made here live on after the call for
        // as long as it or a copy of their pointers does.
        return repositories;
    }
};
