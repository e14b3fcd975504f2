/*
 * Builds a small but real data loader for LoaderTestEntity, with hooks that let tests steer and
 * observe it. The mappings ask predicates whose answers sit in a LoaderTestScopes, which also
 * lists every question in the order it was asked. A wrapping factory counts how many bindings are
 * made, and the loader keeps a list of finished loads. A test makes the parts first, may swap in
 * the counting factory, and then hands them to the loader together with the repository.
 */
#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/LoaderFunctionMapping.h"
#include "core/loading/LoaderPropertyMapping.h"
#include "core/loading/ScopedLoaderFunctionMapping.h"
#include "tests/core/loading/LoaderTestEntity.h"
#include "tests/support/FakeRepository.h"
#include "tests/support/RecordingScopeManager.h"

#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

using LoaderTestRepository = FakeRepository<LoaderTestEntity, ILoaderTestData, FakeLoaderTestRecord>;

// The answers of the test loader's predicates (loader, level, mode) and the questions
// asked, as "loader(id)", "level(id)", "mode(id)".
struct LoaderTestScopes
{
    // Also decides about the name, which has no predicate of its own.
    bool loader = true;
    bool level = true;
    bool mode = true;
    // Only ever grows, so a test that looks at a single recall has to clear it first.
    QStringList asked;
};

// Counts the bindings made, around the real factory.
class CountingMappingFactory final
    : public Kestrune::Core::IEntityToDataStorageMappingFactory<LoaderTestEntity, ILoaderTestData>
{
public:
    // Takes over the real factory, which must not be null because each call is passed on to it.
    explicit CountingMappingFactory(
        std::unique_ptr<Kestrune::Core::IEntityToDataStorageMappingFactory<LoaderTestEntity, ILoaderTestData>> inner)
        : m_inner(std::move(inner))
    {
    }

    std::unique_ptr<Kestrune::Core::IEntityToDataStorageMapping<ILoaderTestData>> createMappingFor(
        LoaderTestEntity* entity) override
    {
        // Counted before the real factory runs, so a call that throws is counted as well.
        ++calls;
        return m_inner->createMappingFor(entity);
    }

    // Atomic, so that bindings made on several threads are all counted.
    std::atomic<int> calls{0};

private:
    std::unique_ptr<Kestrune::Core::IEntityToDataStorageMappingFactory<LoaderTestEntity, ILoaderTestData>> m_inner;
};

// A loader of the test objects: level (property, own predicate), name (function, loader
// predicate), mode (function, own predicate). Keeps each afterDataLoad as (object,
// firstBind).
class LoaderTestLoader final : public Kestrune::Core::DataLoader<LoaderTestEntity, ILoaderTestData>
{
public:
    using Parts = Kestrune::Core::EntityDataMappings<LoaderTestEntity, ILoaderTestData>;

    // The predicates keep the raw scopes pointer, so the scopes must outlive every loader built
    // from these parts.
    static Parts createEntityDataMappings(const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                          LoaderTestScopes* scopes)
    {
        using namespace Kestrune::Core;
        // Makes a predicate from a name and a pointer to the answer's field. The name is kept as a
        // bare pointer, so it has to be a string literal or live as long.
        auto ask = [scopes](const char* name, bool LoaderTestScopes::*answer) {
            return RecallPredicate<LoaderTestEntity>(
                [scopes, name, answer](KestruneCore::IScopeManager&, LoaderTestEntity*, quint64 snapshotId) {
                    // Asking "level" for snapshot 4 adds "level(4)". The scope manager and the
                    // entity play no part in the answer.
                    scopes->asked << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(snapshotId);
                    // Read when the question is asked, not when the mapping is made, so a flipped
                    // answer counts from the next question on.
                    return scopes->*answer;
                });
        };
        // One mapping of each kind, in the order level, name, mode.
        LoaderMappings<LoaderTestEntity, ILoaderTestData> mappings{
            makeLoaderPropertyMapping<LoaderTestEntity, ILoaderTestData>(&LoaderTestEntity::levelProperty,
                                                                         &ILoaderTestData::setLevel,
                                                                         &ILoaderTestData::level,
                                                                         ask("level", &LoaderTestScopes::level)),
            makeLoaderFunctionMapping<LoaderTestEntity, ILoaderTestData>(
                &LoaderTestEntity::nameChanged, &LoaderTestEntity::setName, &LoaderTestEntity::name,
                &ILoaderTestData::setName, &ILoaderTestData::name),
            makeScopedLoaderFunctionMapping<LoaderTestEntity, ILoaderTestData>(
                &LoaderTestEntity::modeChanged, &LoaderTestEntity::setMode, &LoaderTestEntity::mode,
                &ILoaderTestData::setMode, &ILoaderTestData::mode, ask("mode", &LoaderTestScopes::mode)),
        };
        return Parts::build(ask("loader", &LoaderTestScopes::loader), scopeManager, std::move(mappings));
    }

    LoaderTestLoader(std::shared_ptr<LoaderTestRepository> repository, Parts parts)
        : DataLoader(std::move(repository), std::move(parts))
    {
    }

    struct Load
    {
        LoaderTestEntity* entity;
        bool firstBind;
    };
    // Public and read without the lock, so a test should look at it only once its loads have
    // finished.
    std::vector<Load> loads;

protected:
    void afterDataLoad(LoaderTestEntity* entity, bool firstBind, const Kestrune::Core::SnapshotLoadContext&) override
    {
        // Loads may end on different threads, and adding to a vector from two at once would
        // corrupt it.
        std::lock_guard<std::mutex> guard(m_loadsLock);
        loads.push_back({entity, firstBind});
    }

private:
    std::mutex m_loadsLock;
};
