/*
 * Builds the table that ties a sender socket's values to its records and hands it to the
 * DataLoader base; the class adds no load step of its own. Each row joins a change signal with the
 * accessors of the object and of the record. A single predicate, which asks the scope manager, is
 * given for the table as a whole, and the function rows carry none of their own.
 */
#include "core/loading/SenderSocketDataLoader.h"

#include "core/loading/LoaderFunctionMapping.h"

namespace Kestrune::Core {

// The table is made while the base is being initialised, before this object is complete, so
// createEntityDataMappings is static and gets what it needs as arguments.
SenderSocketDataLoader::SenderSocketDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::ISenderSocket, KestruneCore::ISenderSocketData>>& repository,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

EntityDataMappings<KestruneCore::ISenderSocket, KestruneCore::ISenderSocketData> SenderSocketDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::ISenderSocket;
    using Data = KestruneCore::ISenderSocketData;
    using Properties = Kestrune::Core::ICopyableSenderSocketProperties;
    // The getters are those of the copyable properties, reached through that base.
    const auto getter = [](auto member) {
        // The member pointer is captured by copy, so the returned lambda stays valid after
        // getter() has returned. The socket must not be null.
        return [member](Entity* socket) { return (static_cast<const Properties*>(socket)->*member)(); };
    };
    // A row's arguments run: change signal, object setter, object getter, record setter, record
    // getter. For gain that is gainChanged, setGain and gain of the object, then setGain and gain
    // of the record. A further stored value needs a row of its own here, since nothing else in
    // this loader names the values.
    return EntityDataMappings<Entity, Data>::build(
        recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor), scopeManager,
        {
            makeLoaderFunctionMapping<Entity, Data>(&Entity::socketSwitchedToMicChanged, &Entity::switchSocketToMic,
                                                    getter(&Properties::socketSwitchedToMic), &Data::switchSocketToMic,
                                                    &Data::socketSwitchedToMic),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::padEnabledChanged, &Entity::setPadEnabled,
                                                    getter(&Properties::padEnabled), &Data::setPadEnabled,
                                                    &Data::padEnabled),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::frequencyChanged, &Entity::setFrequency,
                                                    getter(&Properties::frequency), &Data::setFrequency,
                                                    &Data::frequency),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::sampleRateConvertChanged, &Entity::setSampleRateConvert,
                                                    getter(&Properties::sampleRateConvert), &Data::setSampleRateConvert,
                                                    &Data::sampleRateConvert),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::gainChanged, &Entity::setGain, getter(&Properties::gain),
                                                    &Data::setGain, &Data::gain),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::trimChanged, &Entity::setTrim, getter(&Properties::trim),
                                                    &Data::setTrim, &Data::trim),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::phantomPowerChanged, &Entity::setPhantomPower,
                                                    getter(&Properties::phantomPower), &Data::setPhantomPower,
                                                    &Data::phantomPower),
        });
}

} // namespace Kestrune::Core
