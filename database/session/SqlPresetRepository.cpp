/*
 * Writes presets to the Preset table and reads them back without keeping any in memory, so each
 * load is a query that waits for its result. A preset is handled in two parts: the description,
 * listed for all presets at once, and the data, fetched for a single id. Creation writes both
 * parts, while an update changes the description alone. Read failures are logged and not passed on
 * as exceptions.
 */
#include "database/session/SqlPresetRepository.h"

#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/ISessionDatabase.h"
#include "database/sqlite/SqLiteRow.h"

#include <QDebug>

#include <exception>

namespace Kestrune {
namespace Database {

namespace {

const char* const kInsert =
    "INSERT INTO Preset(id, type, subType, creationScope, name, presetGroup, notes, data) VALUES(:id, :type, :subType, :creationScope, :name, :presetGroup, :notes, :data)";
// Leaves out type and data, so both keep the values given at creation.
const char* const kUpdate =
    "UPDATE Preset SET subType = :subType, creationScope = :creationScope, name = :name, presetGroup = :presetGroup, notes = :notes WHERE id = :id";
const char* const kDelete = "DELETE FROM Preset WHERE id = :id";
// The data column is left out, so listing the presets does not pull in the data of each one;
// loadPresetData reads it when needed.
const char* const kSelectAll = "SELECT id, type, subType, creationScope, name, presetGroup, notes FROM Preset;";
// Only the integer id is appended.
const char* const kSelectData = "SELECT data FROM Preset WHERE id = ";

// Binds the five columns that insert and update have in common. A column added here must also
// appear in both statements and in the counts passed to their parameters.
void bindDescription(SqlQueryParameters& parameters, const Kestrune::Core::PresetData& preset)
{
    parameters.bind<unsigned short>(":subType", preset.subType);
    parameters.bind(":creationScope", preset.creationScope);
    parameters.bind<QString>(":name", preset.name);
    parameters.bind<QString>(":presetGroup", preset.group);
    parameters.bind<QString>(":notes", preset.notes);
}

} // namespace

SqlPresetRepository::SqlPresetRepository(ISessionDatabase* database, std::unique_ptr<IIdentityProvider> identities)
    : SessionTableRepository(database, std::move(identities), "Preset")
{
}

SqlPresetRepository::~SqlPresetRepository() = default;

quint64 SqlPresetRepository::createPreset(const Kestrune::Core::PresetData& preset, const QByteArray& data)
{
    const std::optional<quint64> id = nextIdentity();
    // Without an id nothing is written, and 0 tells the caller that no preset was created.
    if (!id)
        return 0;
    // The 8 is made up of id, type and data plus the five values from bindDescription.
    SqlQueryParameters parameters(*id, 8);
    parameters.bind<unsigned long long>(":id", *id);
    parameters.bind(":type", preset.type);
    bindDescription(parameters, preset);
    parameters.bind<QByteArray>(":data", data);
    write(m_insert, std::move(parameters));
    return *id;
}

void SqlPresetRepository::removePreset(quint64 id)
{
    SqlQueryParameters parameters(id, 1);
    parameters.bind<unsigned long long>(":id", id);
    write(m_delete, std::move(parameters));
}

std::map<quint64, Kestrune::Core::PresetData> SqlPresetRepository::loadAllPresets()
{
    std::map<quint64, Kestrune::Core::PresetData> presets;
    // An error ends the reading but not the call: the rows collected up to then are returned,
    // possibly none, and just the log shows that the list is incomplete.
    try {
        database()
            ->load(kSelectAll,
                   [&presets](const SqLiteRow& row) {
                       Kestrune::Core::PresetData preset;
                       preset.type = row.value<Kestrune::Core::PresetType>("type");
                       preset.subType = row.value<unsigned short>("subType");
                       preset.creationScope = row.value<Kestrune::Core::PresetCreationScope>("creationScope");
                       preset.name = row.value<QString>("name");
                       preset.group = row.value<QString>("presetGroup");
                       preset.notes = row.value<QString>("notes");
                       // The id serves as the map key and is not part of the preset itself;
                       // iterating the map therefore runs by ascending id.
                       presets[row.value<unsigned long long>("id")] = preset;
                   },
                   [] {})
            .get();
    } catch (const std::exception& error) {
        qCritical().noquote() << QStringLiteral("Unable to load presets. Exception was: %1")
                                     .arg(QString::fromUtf8(error.what()));
    }
    return presets;
}

// An id without a row never runs the callback and gives an empty array, the same result as a
// failed read; only the latter leaves a log entry.
QByteArray SqlPresetRepository::loadPresetData(quint64 id)
{
    std::string data;
    try {
        database()
            ->load(kSelectData + std::to_string(id),
                   [&data](const SqLiteRow& row) { data = row.value<std::string>("data"); }, [] {})
            .get();
    } catch (const std::exception& error) {
        qCritical().noquote() << QStringLiteral("Unable to load data for preset with id: %1. Exception was: %2")
                                     .arg(id)
                                     .arg(QString::fromUtf8(error.what()));
        return {};
    }
    // The size is passed along so that zero bytes inside the data survive; from the pointer alone,
    // the array would end at the first one.
    return QByteArray(data.data(), static_cast<int>(data.size()));
}

bool SqlPresetRepository::update(quint64 id, const Kestrune::Core::PresetData& preset)
{
    // The 6 is made up of the id and the five description values. They are bound by name, so the
    // id may come last here and first in createPreset.
    SqlQueryParameters parameters(id, 6);
    bindDescription(parameters, preset);
    parameters.bind<unsigned long long>(":id", id);
    write(m_update, std::move(parameters));
    return true;
}

void SqlPresetRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, kInsert);
    registerStatement(m_update, queries, QueryType::Update, kUpdate);
    registerStatement(m_delete, queries, QueryType::Delete, kDelete);
}

// Empty because each load queries the table, so there are no records to drop. Should a cache be
// added, it has to be emptied here.
void SqlPresetRepository::clearCache()
{
}

} // namespace Database
} // namespace Kestrune
