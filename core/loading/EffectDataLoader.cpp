/*
 * Maps an effect and its parameters to the stored record, in an order that matters. ParameterRows
 * collects, for each parameter, a mapping row and a small function that copies the value from one
 * record to another. createEntityDataMappings fills it, makes a hold and a release mapping from
 * the copy functions and puts the parameter rows between the two. The row for the effect type
 * follows after the release. The constructor passes the finished mappings to the DataLoader base.
 */
#include "core/loading/EffectDataLoader.h"

#include "core/loading/LoaderFunctionMapping.h"
#include "core/loading/LoaderPropertyMapping.h"
#include "core/loading/ScopedLoaderFunctionMapping.h"
#include "core/loading/SignalWriteHoldMapping.h"

#include <functional>
#include <vector>

namespace Kestrune::Core {

namespace {

using Entity = KestruneCore::IEffect;
using Data = KestruneCore::IEffectData;
using WriteRecalled = SignalWriteHoldMapping<Entity, Data>::WriteRecalled;

// The parameter rows and, for each, how the recalled value is copied into another record.
struct ParameterRows
{
    // Filled by add and addScoped, then moved out one by one into the final list.
    LoaderMappings<Entity, Data> rows;
    // Has one entry for each row, at the same index, because both add functions end in keep.
    std::vector<WriteRecalled> writes;

    // Takes the change signal and both accessor pairs, setter before getter in each. The row gets
    // no predicate of its own.
    template <typename Signal, typename ObjectSetter, typename ObjectGetter, typename RecordSetter, typename RecordGetter>
    void add(Signal signal, ObjectSetter objectSetter, ObjectGetter objectGetter, RecordSetter recordSetter,
             RecordGetter recordGetter)
    {
        rows.push_back(
            makeLoaderFunctionMapping<Entity, Data>(signal, objectSetter, objectGetter, recordSetter, recordGetter));
        keep(recordSetter, recordGetter);
    }

    template <typename Signal, typename ObjectSetter, typename ObjectGetter, typename RecordSetter, typename RecordGetter>
    void addScoped(Signal signal, ObjectSetter objectSetter, ObjectGetter objectGetter, RecordSetter recordSetter,
                   RecordGetter recordGetter, RecallPredicate<Entity> predicate)
    {
        // The predicate goes into this row alone and is moved, since it is a by-value parameter
        // with no further use here.
        rows.push_back(makeScopedLoaderFunctionMapping<Entity, Data>(signal, objectSetter, objectGetter, recordSetter,
                                                                     recordGetter, std::move(predicate)));
        // The copy function carries no predicate: a scoped value is copied between records like
        // the others.
        keep(recordSetter, recordGetter);
    }

    template <typename RecordSetter, typename RecordGetter>
    void keep(RecordSetter recordSetter, RecordGetter recordGetter)
    {
        // Captures the two record accessors by value, so the function stays valid after keep
        // returns. For spread it amounts to target.setSpread(recalled.spread()).
        writes.push_back([recordSetter, recordGetter](const Data& recalled, Data& target) {
            std::invoke(recordSetter, target, std::invoke(recordGetter, recalled));
        });
    }
};

} // namespace

// The mappings are made before the base exists, which works because createEntityDataMappings is
// static.
EffectDataLoader::EffectDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IEffect, KestruneCore::IEffectData>>& repository,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

// The list handed to build has 33 rows: hold at index 0, the 30 parameters at 1 to 30, release at
// 31 and the effect type at 32. A parameter added through parameters lands between hold and
// release and is copied with the others; a row pushed to the list after release would get neither.
EntityDataMappings<KestruneCore::IEffect, KestruneCore::IEffectData> EffectDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Scopes = KestruneCore::IScopeManager;
    // Serves the loader as a whole and, further down, the effect type row.
    const auto effectPredicate = recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledFor);

    ParameterRows parameters;
    // The order of these calls becomes the order of the rows and of the copy functions. Each call
    // names the same value five times, and a mismatch between values of equal type would compile.
    parameters.add(&Entity::spreadChanged, &Entity::setSpread, &Entity::spread, &Data::setSpread, &Data::spread);
    parameters.add(&Entity::rampChanged, &Entity::setRamp, &Entity::ramp, &Data::setRamp, &Data::ramp);
    parameters.add(&Entity::echoesChanged, &Entity::setEchoes, &Entity::echoes, &Data::setEchoes, &Data::echoes);
    parameters.add(&Entity::offsetChanged, &Entity::setOffset, &Entity::offset, &Data::setOffset, &Data::offset);
    parameters.add(&Entity::widthChanged, &Entity::setWidth, &Entity::width, &Data::setWidth, &Data::width);
    parameters.add(&Entity::modulationShapeChanged, &Entity::setModulationShape, &Entity::modulationShape,
                   &Data::setModulationShape, &Data::modulationShape);
    parameters.add(&Entity::leftModulationDepthChanged, &Entity::setLeftModulationDepth, &Entity::leftModulationDepth,
                   &Data::setLeftModulationDepth, &Data::leftModulationDepth);
    parameters.add(&Entity::leftModulationRateChanged, &Entity::setLeftModulationRate, &Entity::leftModulationRate,
                   &Data::setLeftModulationRate, &Data::leftModulationRate);
    parameters.add(&Entity::rightDelayChanged, &Entity::setRightDelay, &Entity::rightDelay, &Data::setRightDelay,
                   &Data::rightDelay);
    parameters.add(&Entity::leftDelayChanged, &Entity::setLeftDelay, &Entity::leftDelay, &Data::setLeftDelay,
                   &Data::leftDelay);
    parameters.add(&Entity::crossFrequencyChanged, &Entity::setCrossFrequency, &Entity::crossFrequency,
                   &Data::setCrossFrequency, &Data::crossFrequency);
    parameters.add(&Entity::highDriveChanged, &Entity::setHighDrive, &Entity::highDrive, &Data::setHighDrive,
                   &Data::highDrive);
    parameters.add(&Entity::highBoostChanged, &Entity::setHighBoost, &Entity::highBoost, &Data::setHighBoost,
                   &Data::highBoost);
    parameters.add(&Entity::midDriveChanged, &Entity::setMidDrive, &Entity::midDrive, &Data::setMidDrive,
                   &Data::midDrive);
    parameters.add(&Entity::midFrequencyChanged, &Entity::setMidFrequency, &Entity::midFrequency,
                   &Data::setMidFrequency, &Data::midFrequency);
    parameters.add(&Entity::lowDriveChanged, &Entity::setLowDrive, &Entity::lowDrive, &Data::setLowDrive,
                   &Data::lowDrive);
    parameters.add(&Entity::lowFrequencyChanged, &Entity::setLowFrequency, &Entity::lowFrequency,
                   &Data::setLowFrequency, &Data::lowFrequency);
    // Never taken from a snapshot: the recalled record receives the live switch.
    parameters.addScoped(&Entity::globalTapTempoEnabledChanged, &Entity::enableGlobalTapTempo,
                         &Entity::globalTapTempoEnabled, &Data::enableGlobalTapTempo, &Data::globalTapTempoEnabled,
                         recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledForDelayTapTempoEnabled));
    // These rows again follow the loader's own rule; only the tap tempo switch above brings a
    // separate predicate.
    parameters.add(&Entity::unitChanged, &Entity::setUnit, &Entity::unit, &Data::setUnit, &Data::unit);
    parameters.add(&Entity::feedbackChanged, &Entity::setFeedback, &Entity::feedback, &Data::setFeedback,
                   &Data::feedback);
    parameters.add(&Entity::delayChanged, &Entity::setDelay, &Entity::delay, &Data::setDelay, &Data::delay);
    parameters.add(&Entity::dampingChanged, &Entity::setDamping, &Entity::damping, &Data::setDamping, &Data::damping);
    parameters.add(&Entity::preDelayChanged, &Entity::setPreDelay, &Entity::preDelay, &Data::setPreDelay,
                   &Data::preDelay);
    parameters.add(&Entity::decayChanged, &Entity::setDecay, &Entity::decay, &Data::setDecay, &Data::decay);
    parameters.add(&Entity::dryWetMixChanged, &Entity::setDryWetMix, &Entity::dryWetMix, &Data::setDryWetMix,
                   &Data::dryWetMix);
    parameters.add(&Entity::earlyReflectionsChanged, &Entity::setEarlyReflections, &Entity::earlyReflections,
                   &Data::setEarlyReflections, &Data::earlyReflections);
    parameters.add(&Entity::modulationDepthChanged, &Entity::setModulationDepth, &Entity::modulationDepth,
                   &Data::setModulationDepth, &Data::modulationDepth);
    parameters.add(&Entity::modulationRateChanged, &Entity::setModulationRate, &Entity::modulationRate,
                   &Data::setModulationRate, &Data::modulationRate);
    parameters.add(&Entity::lowPassFrequencyChanged, &Entity::setLowPassFrequency, &Entity::lowPassFrequency,
                   &Data::setLowPassFrequency, &Data::lowPassFrequency);
    parameters.add(&Entity::highPassFrequencyChanged, &Entity::setHighPassFrequency, &Entity::highPassFrequency,
                   &Data::setHighPassFrequency, &Data::highPassFrequency);

    // Takes the copy functions only; the rows stay in parameters until the loop below.
    auto writes = std::move(parameters.writes);
    // Both mappings come from one call with one copy function, so they form a pair and have to go
    // into the list together. The lambda holds its own copy of the function list, because the
    // mappings are returned and outlive the locals here.
    const auto [hold, release] = SignalWriteHoldMapping<Entity, Data>::around(
        [writes](const Data& recalled, Data& target) {
            // Each call copies all 30 parameters, in the order they were added. The effect type is
            // not among them, as it never went through ParameterRows.
            for (const auto& write : writes)
                write(recalled, target);
        });

    // Hold has to stand before the first parameter row and release after the last, or some
    // parameters would fall outside the pair.
    LoaderMappings<Entity, Data> rows{hold};
    // Moves each row out and keeps the order; parameters is not read again after this loop.
    for (auto& row : parameters.rows)
        rows.push_back(std::move(row));
    rows.push_back(release);
    // Last: the slot takes the type with the recalled parameters already in place.
    rows.push_back(makeLoaderPropertyMapping<Entity, Data>(&Entity::effectType, &Data::setType, &Data::type,
                                                           effectPredicate));
    // The predicate given here is the one asked for the whole effect, while the tap tempo row
    // keeps its own.
    return EntityDataMappings<Entity, Data>::build(effectPredicate, scopeManager, std::move(rows));
}

} // namespace Kestrune::Core
