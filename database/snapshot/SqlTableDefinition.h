/*
 * Turns one list of column bindings into everything a repository needs for a table: SQL texts,
 * record factory, data mapper, comparer, parameter binders and rows writer. The static helpers
 * make the bindings. The key step then builds the factory and comparer and adds the key columns,
 * and the step object it returns adds the property columns and builds the mapper, binders and
 * writer. The final call generates the texts and moves the whole mapping out. Since texts and
 * strategies come from the same bindings, a column is described in one place; the steps must run
 * in this order, each once per definition.
 */
#pragma once

#include "database/snapshot/BlobPropertyBinding.h"
#include "database/snapshot/DataObjectDataMapper.h"
#include "database/snapshot/DataObjectFactory.h"
#include "database/snapshot/FunctionBinding.h"
#include "database/snapshot/IdFunctionBinding.h"
#include "database/snapshot/KeyFunctionBinding.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/MappedSqlValue.h"
#include "database/snapshot/ObjectComparer.h"
#include "database/snapshot/PropertyBinding.h"
#include "database/snapshot/QueryBinder.h"
#include "database/snapshot/SnapshotRowsWriter.h"
#include "database/snapshot/SqlColumnNames.h"
#include "database/snapshot/SqlQueryText.h"
#include "database/snapshot/SqlTableMapping.h"
#include "database/snapshot/ValueBinding.h"

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

namespace Kestrune {
namespace Database {

// Builds one table's mapping from its column list, in this order:
//   SqlTableDefinition<Record, Entity> definition("Input");
//   definition.withKeys(id, snapshotId, keys...).withProperties(properties...);
//   return definition.buildMapping();
// The order of the bindings fixes the column order of every statement.
template <typename SqlData, typename Entity>
class SqlTableDefinition
{
public:
    // The step between the keys and the properties: it keeps the id, function and key
    // bindings for the INSERT binder.
    template <typename IdBinding, typename SnapshotBinding, typename... Keys>
    class KeyedDefinition
    {
    public:
        // Takes over the bindings by value, so the step does not depend on the arguments of
        // withKeys staying alive.
        KeyedDefinition(SqlTableDefinition& definition, IdBinding id, SnapshotBinding snapshot, Keys... keys)
            : m_definition(definition)
            , insertKeyBindings(std::move(id), std::move(snapshot), std::move(keys)...)
        {
        }

        // Property bindings, and one-column value bindings, in column order.
        template <typename... Properties>
        SqlTableDefinition& withProperties(Properties... properties)
        {
            // Counts the parameters to bind: a property may need more than one, a key needs
            // exactly one. The leading zero keeps the sum valid for an empty list. For example,
            // four keys and properties with counts 2, 2 and 1 give 4 + 5 = 9 for INSERT and 1 + 5
            // = 6 for UPDATE.
            constexpr std::size_t valueParameters = (std::size_t(0) + ... + Properties::parameterCount);
            constexpr std::size_t keyParameters = std::tuple_size<decltype(insertKeyBindings)>::value;

            // The mapper and the column texts are both made from the same list in the same order.
            // The fold after it adds the columns from left to right.
            m_definition.mapping.dataObjectDataMapper =
                std::make_unique<DataObjectDataMapper<SqlData, decltype(properties.mapping())...>>(
                    properties.mapping()...);
            (properties.addColumns(m_definition.queryText), ...);

            // Unpacks the stored keys and puts the properties behind them: id, snapshot, keys,
            // properties. This is the order in which the columns were added to the query text, and
            // the two have to stay in step.
            m_definition.mapping.insertQueryBinder = std::apply(
                [&](const IdBinding& id, const SnapshotBinding& snapshot, const Keys&... keys) {
                    return std::make_unique<QueryBinder<SqlData, IdBinding, SnapshotBinding, Keys..., Properties...>>(
                        keyParameters + valueParameters, id, snapshot, keys..., properties...);
                },
                insertKeyBindings);
            // An UPDATE binds the id to find its row and then the properties. Snapshot id and keys
            // are left out, so an update does not rewrite a row's identity.
            m_definition.mapping.updateQueryBinder = std::make_unique<QueryBinder<SqlData, IdBinding, Properties...>>(
                1 + valueParameters, std::get<0>(insertKeyBindings), properties...);
            // The id binding is skipped here: the writer gets the snapshot and key bindings as one
            // tuple and the properties as another.
            m_definition.mapping.rowsWriter = std::apply(
                [&](const IdBinding&, const SnapshotBinding& snapshot, const Keys&... keys) {
                    using Writer = SnapshotRowsWriter<SqlData, std::tuple<SnapshotBinding, Keys...>,
                                                      std::tuple<Properties...>>;
                    return std::make_unique<Writer>(std::make_tuple(snapshot, keys...),
                                                    std::make_tuple(properties...));
                },
                insertKeyBindings);
            return m_definition;
        }

    private:
        // Refers to the caller's definition, which must outlive this step. The step itself may be
        // a temporary, as it is when both calls are chained.
        SqlTableDefinition& m_definition;

    public:
        // Holds the keys between the two calls. The id has to stay first, because the UPDATE
        // binder fetches it by index 0.
        std::tuple<IdBinding, SnapshotBinding, Keys...> insertKeyBindings;
    };

    explicit SqlTableDefinition(std::string table)
        : queryText(std::move(table))
    {
    }

    // The id, the snapshot id, then the further key and function bindings in column order.
    template <typename IdBinding, typename SnapshotBinding, typename... Keys>
    KeyedDefinition<IdBinding, SnapshotBinding, Keys...> withKeys(IdBinding id, SnapshotBinding snapshot,
                                                                  Keys... keys)
    {
        using Factory = DataObjectFactory<SqlData, decltype(id.constructorArgument()),
                                          decltype(snapshot.constructorArgument()),
                                          decltype(keys.constructorArgument())...>;
        // The constructor arguments are listed as id, snapshot id, then keys, so the bindings must
        // follow the record's constructor. SqlValvoraData, for one, takes id, snapshotId,
        // channelNumber and channelType, and lists its keys that way.
        mapping.dataObjectFactory = std::make_unique<Factory>(id.constructorArgument(), snapshot.constructorArgument(),
                                                              keys.constructorArgument()...);

        queryText.addInsertColumn(id.columnNames.column, id.columnNames.parameter);
        // Only the id forms the key condition, in line with the UPDATE binder, which binds no
        // other key.
        queryText.setKeyCondition(id.columnNames);
        queryText.addInsertColumn(snapshot.columnNames.column, snapshot.columnNames.parameter);
        (queryText.addInsertColumn(keys.columnNames.column, keys.columnNames.parameter), ...);

        // The id is not handed over, so record and entity are compared by snapshot and keys
        // instead of by row id.
        mapping.objectComparer =
            std::make_unique<ObjectComparer<SqlData, Entity, SnapshotBinding, Keys...>>(snapshot, keys...);
        // The bindings are moved only now, after the factory, the query text and the comparer have
        // used them.
        return KeyedDefinition<IdBinding, SnapshotBinding, Keys...>(*this, std::move(id), std::move(snapshot),
                                                                     std::move(keys)...);
    }

    // Moves the texts and strategies out; the definition is empty afterwards.
    SqlTableMapping<SqlData, Entity> buildMapping()
    {
        // The texts are generated here because both steps must have added their columns first; any
        // earlier, the property columns would be absent.
        mapping.tableName = queryText.table;
        mapping.selectText = queryText.selectAllQuery();
        mapping.insertText = queryText.insertQuery();
        mapping.updateText = queryText.updateQuery();
        mapping.unsavedSnapshotsText = queryText.unsavedSnapshotsQuery();
        // The explicit move is needed because a member is not moved implicitly on return and the
        // mapping cannot be copied. A second call would return a mapping with null strategies.
        return std::move(mapping);
    }

    // Bindings of a record class's columns.
    template <typename Getter>
    static IdFunctionBinding<SqlData, Getter> idColumn(const std::string& name, Getter getter)
    {
        return {{SqlColumnNames(name), getter}};
    }

    // The value type is what the getter returns for a const record, without reference or const: a
    // getter returning const QString& gives QString. The getter must therefore be callable on a
    // const record.
    template <typename Getter>
    static FunctionBinding<SqlData, Getter, std::decay_t<std::invoke_result_t<Getter, const SqlData&>>>
    functionColumn(const std::string& name, Getter getter)
    {
        return {SqlColumnNames(name), getter};
    }

    // Adds the entity's getter, which the comparer needs to set the two sides against each other.
    // The value type follows the record's getter alone.
    template <typename RecordGetter, typename EntityGetter>
    static KeyFunctionBinding<SqlData, Entity, RecordGetter, EntityGetter,
                              std::decay_t<std::invoke_result_t<RecordGetter, const SqlData&>>>
    keyColumn(const std::string& name, RecordGetter getter, EntityGetter entityGetter)
    {
        return {SqlColumnNames(name), getter, entityGetter};
    }

    // T is deduced from the member pointer, so &SqlValvoraData::m_bias gives int and the type need
    // not be written out.
    template <typename T>
    static PropertyBinding<SqlData, MappedSqlProperty<T> SqlData::*, T>
    propertyColumn(const std::string& name, MappedSqlProperty<T> SqlData::*member)
    {
        return {SqlColumnNames(name), member};
    }

    // A byte-string property whose two columns hold BLOBs.
    static BlobPropertyBinding<SqlData, MappedSqlProperty<std::string> SqlData::*>
    blobPropertyColumn(const std::string& name, MappedSqlProperty<std::string> SqlData::*member)
    {
        return {{SqlColumnNames(name), member}};
    }

    // Accepts a MappedSqlValue member instead of a property. The binding goes into the same
    // withProperties list, where its parameter count joins the sum.
    template <typename T>
    static ValueBinding<SqlData, MappedSqlValue<T> SqlData::*, T> valueColumn(const std::string& name,
                                                                             MappedSqlValue<T> SqlData::*member)
    {
        return {SqlColumnNames(name), member};
    }

    // Collects columns during both steps; buildMapping reads the finished texts from it.
    SqlQueryText queryText;
    // The strategies, each null until its step has built it; the texts are filled last.
    SqlTableMapping<SqlData, Entity> mapping;
};

} // namespace Database
} // namespace Kestrune
