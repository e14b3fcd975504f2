// Fuzz target: bytes found beside the working file as the changes a stop kept for the next
// start. Whatever they are, the reader refuses them with a reason, or returns content that
// reads back as it writes; and its statements are run only when every text is one the
// program makes, all of them or none.
#include "fuzz/FuzzEnvironment.h"

#include "database/sqlite/KeptChangesFile.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

using Kestrune::Database::KeptChangesFile;
using Kestrune::Database::SqLiteDatabase;
using Kestrune::Database::SqLiteRow;
using Kestrune::Database::SqLiteStatement;

namespace {

// The one text the target's "program" makes.
const char* const kInsert = "INSERT INTO Item(id, value) VALUES (:id, :value)";

int rows(SqLiteDatabase& database)
{
    const std::unique_ptr<SqLiteStatement> count = database.prepare("SELECT count(*) AS n FROM Item");
    if (!count->step())
        FuzzEnvironment::fail("no count");
    return SqLiteRow(*count).value<int>("n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::prepare();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QString failure;
    const std::optional<KeptChangesFile::Content> content = KeptChangesFile::decode(bytes, &failure);
    if (!content) {
        if (failure.isEmpty())
            FuzzEnvironment::fail("refused without a reason");
        return 0;
    }
    if (content->statements.empty() || content->statements.size() > size_t(KeptChangesFile::MaxStatements))
        FuzzEnvironment::fail("a number of statements beyond the limits");

    const QByteArray written = KeptChangesFile::encode(*content);
    QString again;
    const std::optional<KeptChangesFile::Content> reread = KeptChangesFile::decode(written, &again);
    if (!reread)
        FuzzEnvironment::fail("what was read does not read back once written");
    if (KeptChangesFile::encode(*reread) != written)
        FuzzEnvironment::fail("what was read reads back otherwise once written");

    SqLiteDatabase database(QStringLiteral(":memory:"), SqLiteDatabase::OpenMode::ReadWriteCreate);
    database.execute("CREATE TABLE Item(id INTEGER PRIMARY KEY, value)");
    const std::unique_ptr<SqLiteStatement> insert = database.prepare(kInsert);
    bool foreign = false;
    for (const KeptChangesFile::Statement& statement : content->statements)
        foreign = foreign || statement.sql != kInsert;
    QString why;
    const bool applied = KeptChangesFile::apply(
        database, *content, [&insert](const std::string& sql) { return sql == kInsert ? insert.get() : nullptr; }, &why);
    if (applied && foreign)
        FuzzEnvironment::fail("a text the program does not make was run");
    if (!applied && why.isEmpty())
        FuzzEnvironment::fail("not applied without a reason");
    if (database.inTransaction())
        FuzzEnvironment::fail("a transaction left open");
    const int stored = rows(database);
    if (applied ? stored != static_cast<int>(content->statements.size()) : stored != 0)
        FuzzEnvironment::fail("applied in part");
    FuzzEnvironment::settle();
    return 0;
}
