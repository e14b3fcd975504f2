/*
 * Gives loader tests one real input channel, an in-memory repository for each kind of block and
 * real loaders on top of them. A test takes a block from the channel, loads it through its loader,
 * then reads the repository to see which record was created, read or written. The loaders share
 * one scope manager, so a test refuses or grants a recall by setting an answer there.
 * Initialisation order matters: scopes and repositories come first, the loaders copy their
 * pointers, and the constructor body creates the channels last.
 */
#pragma once

#include "core/console/IInputChannel.h"
#include "core/loading/DynamicsProcessorDataLoader.h"
#include "core/loading/EqualiserBandDataLoader.h"
#include "core/loading/EqualiserDataLoader.h"
#include "core/loading/InsertDataLoader.h"
#include "core/loading/KeyedDynamicsDataLoader.h"
#include "core/loading/MultiBandDynamicsDataLoader.h"
#include "core/loading/OutputDataLoader.h"
#include "core/loading/PanDataLoader.h"
#include "core/loading/PassbandDataLoader.h"
#include "core/loading/ValvoraDataLoader.h"
#include "tests/support/ConsoleAssemblyFixture.h"
#include "tests/support/FakeDynamicsProcessorRecord.h"
#include "tests/support/FakeEqualiserBandRecord.h"
#include "tests/support/FakeEqualiserRecord.h"
#include "tests/support/FakeInsertRecord.h"
#include "tests/support/FakeKeyedDynamicsRecord.h"
#include "tests/support/FakeMultiBandDynamicsRecord.h"
#include "tests/support/FakeOutputRecord.h"
#include "tests/support/FakePanRecord.h"
#include "tests/support/FakePassbandRecord.h"
#include "tests/support/FakeRepository.h"
#include "tests/support/FakeValvoraRecord.h"
#include "tests/support/RecordingDataLoader.h"

#include <memory>

// One real input channel of the assembled console with the block loaders over in-memory
// repositories. The console state's limits are the real monitor of the M40.
class StripBlockLoaderFixture : public ConsoleAssemblyFixture
{
protected:
    // The snapshot id used by default; record 0 of a repository is the session record.
    static constexpr unsigned long long Snapshot = 4;

    StripBlockLoaderFixture()
    {
        gangs->scriptedChannels = true;
        inputs = listFactory.createInputChannels(&state, nullptr, owner);
        // The third channel of the list; at() throws if fewer were created, so a test cannot start
        // with a bad pointer.
        channel = inputs.at(2);
    }

    // The context of an ordinary recall: unsaved changes are not kept and new records get
    // defaults. Tests pass another id to load a second snapshot, or 0 to bind a block without
    // recalling one.
    static Kestrune::Core::SnapshotLoadContext recall(unsigned long long id = Snapshot)
    {
        return Kestrune::Core::SnapshotLoadContext{id, false, true};
    }

    // Names the entity, its data interface and the fake record that stands behind that interface;
    // all three must belong together.
    template <typename Entity, typename Data, typename Record>
    using Repository = FakeRepository<Entity, Data, Record>;

    // Shared by the loaders below, so its call list mixes the questions of whichever loaders a
    // test uses. Clear it before counting.
    std::shared_ptr<RecordingScopeManager> scopes = std::make_shared<RecordingScopeManager>();
    // Left empty on purpose of the setup here: each loader below is built with a null crossfade
    // manager. Assigning it in a test body comes too late, since the loaders have been constructed
    // by then.
    std::shared_ptr<Kestrune::Core::ICrossfadeManager> crossfades;
    // Empty until a test attaches it to a repository through that repository's journal pointer.
    QStringList journal;

    // The equaliser, multiband and keyed repositories have no ready loader below. Loaders for
    // these blocks also take child loaders, so tests build them on the spot and pass recording
    // children.
    std::shared_ptr<Repository<KestruneCore::IEqualiser, KestruneCore::IEqualiserData, FakeEqualiserRecord>>
        equaliserRecords = std::make_shared<
            Repository<KestruneCore::IEqualiser, KestruneCore::IEqualiserData, FakeEqualiserRecord>>();
    std::shared_ptr<Repository<KestruneCore::IEqualiserBand, Kestrune::Core::IEqualiserBandData, FakeEqualiserBandRecord>>
        bandRecords = std::make_shared<
            Repository<KestruneCore::IEqualiserBand, Kestrune::Core::IEqualiserBandData, FakeEqualiserBandRecord>>();
    std::shared_ptr<Repository<KestruneCore::IPassband, KestruneCore::IPassbandData, FakePassbandRecord>>
        passbandRecords = std::make_shared<
            Repository<KestruneCore::IPassband, KestruneCore::IPassbandData, FakePassbandRecord>>();
    std::shared_ptr<Repository<Kestrune::Core::IPanner, KestruneCore::IPanData, FakePanRecord>> panRecords =
        std::make_shared<Repository<Kestrune::Core::IPanner, KestruneCore::IPanData, FakePanRecord>>();
    std::shared_ptr<
        Repository<KestruneCore::IDynamicsProcessor, KestruneCore::IDynamicsProcessorData, FakeDynamicsProcessorRecord>>
        processorRecords = std::make_shared<Repository<KestruneCore::IDynamicsProcessor,
                                                       KestruneCore::IDynamicsProcessorData, FakeDynamicsProcessorRecord>>();
    std::shared_ptr<
        Repository<KestruneCore::IMultiBandDynamics, KestruneCore::IMultiBandDynamicsData, FakeMultiBandDynamicsRecord>>
        multiBandRecords = std::make_shared<Repository<KestruneCore::IMultiBandDynamics,
                                                       KestruneCore::IMultiBandDynamicsData, FakeMultiBandDynamicsRecord>>();
    std::shared_ptr<Repository<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData, FakeKeyedDynamicsRecord>>
        keyedRecords = std::make_shared<
            Repository<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData, FakeKeyedDynamicsRecord>>();
    std::shared_ptr<Repository<KestruneCore::IValvora, KestruneCore::IValvoraData, FakeValvoraRecord>> valvoraRecords =
        std::make_shared<Repository<KestruneCore::IValvora, KestruneCore::IValvoraData, FakeValvoraRecord>>();
    std::shared_ptr<Repository<KestruneCore::IInsert, KestruneCore::IInsertData, FakeInsertRecord>> insertRecords =
        std::make_shared<Repository<KestruneCore::IInsert, KestruneCore::IInsertData, FakeInsertRecord>>();
    std::shared_ptr<Repository<KestruneCore::IOutput, KestruneCore::IOutputData, FakeOutputRecord>> outputRecords =
        std::make_shared<Repository<KestruneCore::IOutput, KestruneCore::IOutputData, FakeOutputRecord>>();

    // The loaders must stay below the repositories and the scope manager. Members are initialised
    // in declaration order, so a loader moved above them would copy pointers that are not
    // initialised yet.
    std::shared_ptr<Kestrune::Core::EqualiserBandDataLoader> bandLoader =
        std::make_shared<Kestrune::Core::EqualiserBandDataLoader>(bandRecords, scopes, crossfades);
    std::shared_ptr<Kestrune::Core::PassbandDataLoader> passbandLoader =
        std::make_shared<Kestrune::Core::PassbandDataLoader>(passbandRecords, scopes, crossfades);
    std::shared_ptr<Kestrune::Core::PanDataLoader> panLoader =
        std::make_shared<Kestrune::Core::PanDataLoader>(panRecords, scopes, crossfades);
    std::shared_ptr<Kestrune::Core::DynamicsProcessorDataLoader> processorLoader =
        std::make_shared<Kestrune::Core::DynamicsProcessorDataLoader>(processorRecords, scopes, crossfades);
    std::shared_ptr<Kestrune::Core::ValvoraDataLoader> valvoraLoader =
        std::make_shared<Kestrune::Core::ValvoraDataLoader>(valvoraRecords, scopes, crossfades);
    std::shared_ptr<Kestrune::Core::InsertDataLoader> insertLoader =
        std::make_shared<Kestrune::Core::InsertDataLoader>(insertRecords, scopes, crossfades);
    std::shared_ptr<Kestrune::Core::OutputDataLoader> outputLoader =
        std::make_shared<Kestrune::Core::OutputDataLoader>(outputRecords, scopes, crossfades);

    // Plain pointers that own nothing; the channels are created with the assembly's owner and are
    // not deleted here.
    std::vector<KestruneCore::IInputChannel*> inputs;
    KestruneCore::IInputChannel* channel = nullptr;
};
