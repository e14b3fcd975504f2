/*
 * Checks the list of macros shown to the user, whose entries either wrap a core macro or hold
 * their own values. Wrapping entries read and write their indexes in the core macro, so a change
 * on either side shows on the other; the model keeps macro indexes unique and renumbers positions
 * when rows are removed or swapped. A ModelChecker is attached to the model in the fixture, and
 * the last test has the factory's model follow signals of the shared MacroManager.
 */
#include "core/session/Macro.h"
#include "core/session/MacroManager.h"
#include "tests/support/FakeMacroRepository.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ModelChecker.h"
#include "ui/session/Macro.h"
#include "ui/session/MacroModel.h"
#include "ui/session/MacroModelFactory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using UserInterface::Macro;
using UserInterface::MacroModel;

namespace {

// Real core macros over records in memory.
class CoreMacros
{
public:
    KestruneCore::IMacro* add(int macroIndex, int modelIndex)
    {
        // The size is read before the push here and after it on the next statement, so record and
        // macro get the same number: 1 for the first pair, 2 for the second.
        records.push_back(std::make_shared<FakeMacroData>(static_cast<quint16>(records.size() + 1), macroIndex,
                                                          modelIndex));
        macros.push_back(std::make_unique<KestruneCore::Macro>(static_cast<quint16>(records.size())));
        macros.back()->setData(records.back());
        return macros.back().get();
    }

    std::vector<std::shared_ptr<FakeMacroData>> records;
    // Holds pointers, so when the vector grows the macros stay where they are and the raw pointers
    // returned by add remain valid.
    std::vector<std::unique_ptr<KestruneCore::Macro>> macros;
};

// Deferred deletions normally wait for an event loop, which these tests do not run. A null
// receiver makes this deliver them for all objects of the thread.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<int> macroIndexes(const MacroModel& model)
{
    QList<int> indexes;
    for (int row = 0; row < model.count(); ++row)
        indexes << model.itemAt(row)->macroIndex();
    return indexes;
}

// Gives the position stored in each entry, listed by row. It can differ from the row itself, so
// comparing it with 0, 1, 2 shows whether the entries were renumbered.
QList<int> modelIndexes(const MacroModel& model)
{
    QList<int> indexes;
    for (int row = 0; row < model.count(); ++row)
        indexes << model.itemAt(row)->modelIndex();
    return indexes;
}

// The rows of each dataChanged, as first-last pairs, and whether every role list was empty.
struct Changes
{
    // Counting starts here, so it must be created after the rows have been set up.
    explicit Changes(MacroModel& model)
        : spy(&model, &QAbstractItemModel::dataChanged)
    {
    }
    QList<QPair<int, int>> rows() const
    {
        QList<QPair<int, int>> result;
        for (const QList<QVariant>& args : spy)
            result << qMakePair(args.at(0).toModelIndex().row(), args.at(1).toModelIndex().row());
        return result;
    }
    // In Qt an empty role list in dataChanged means that all roles may have changed. The result is
    // also true when no signal came, so it is used together with rows().
    bool allRoles() const
    {
        for (const QList<QVariant>& args : spy) {
            if (!args.at(2).value<QVector<int>>().isEmpty())
                return false;
        }
        return true;
    }
    QSignalSpy spy;
};

class MacroModelTest : public ::testing::Test
{
protected:
    // Appends one entry per index, named after it: 5 gives "M5". A failed assertion leaves only
    // this helper, not the calling test.
    void addStandAlone(std::initializer_list<int> macroIndexesToAdd)
    {
        for (int index : macroIndexesToAdd)
            ASSERT_TRUE(model.insertMacro(QStringLiteral("M%1").arg(index), index, QUrl(), QColor(), model.count()));
    }

    // Members are destroyed in reverse order: the checker first, then the model with the entries
    // it owns, and last the core macros that those entries may wrap.
    CoreMacros core;
    MacroModel model;
    ModelChecker checker{&model, ModelChecker::RoleTypes::Free};
};

TEST_F(MacroModelTest, WrappingEntryKeepsItsIndexesInTheCoreMacro)
{
    KestruneCore::IMacro* coreMacro = core.add(4, 2);
    Macro entry(coreMacro, nullptr);
    EXPECT_EQ(entry.macroIndex(), 4);
    EXPECT_EQ(entry.modelIndex(), 2);
    EXPECT_TRUE(entry.name().isEmpty());
    EXPECT_TRUE(entry.iconUrl().isEmpty());
    EXPECT_FALSE(entry.color().isValid());

    QSignalSpy macroIndexChanged(&entry, &Macro::macroIndexChanged);
    QSignalSpy modelIndexChanged(&entry, &Macro::modelIndexChanged);
    entry.setMacroIndex(7);
    entry.setMacroIndex(7);
    entry.setModelIndex(1);
    EXPECT_EQ(core.records[0]->macroIndex(), 7);
    EXPECT_EQ(core.records[0]->modelIndex(), 1);
    // Three setter calls but two writes: the second setMacroIndex(7) finds the value already there
    // and neither stores nor announces it.
    EXPECT_EQ(core.records[0]->writes, 2);
    EXPECT_EQ(macroIndexChanged.count(), 1);
    EXPECT_EQ(modelIndexChanged.count(), 1);

    // Changes made on the core macro reach the entry too.
    coreMacro->setModelIndex(5);
    EXPECT_EQ(entry.modelIndex(), 5);
    EXPECT_EQ(modelIndexChanged.count(), 2);
}

TEST_F(MacroModelTest, StandAloneEntryStoresItsValuesAndSignalsOnlyChanges)
{
    Macro entry(QStringLiteral("Mute all"), 3, QUrl(QStringLiteral("qrc:/mute.svg")), QColor(Qt::red), nullptr);
    // A stand-alone entry has no position until one is given to it.
    EXPECT_EQ(entry.modelIndex(), -1);
    QSignalSpy name(&entry, &Macro::nameChanged);
    QSignalSpy macroIndex(&entry, &Macro::macroIndexChanged);
    QSignalSpy iconUrl(&entry, &Macro::iconUrlChanged);
    QSignalSpy color(&entry, &Macro::colorChanged);
    QSignalSpy modelIndex(&entry, &Macro::modelIndexChanged);
    // The second pass sets the same values again, so a count of 1 for each signal proves that
    // equal values are not announced.
    for (int pass = 0; pass < 2; ++pass) {
        entry.setName(QStringLiteral("Tap"));
        entry.setMacroIndex(8);
        entry.setIconUrl(QUrl(QStringLiteral("qrc:/tap.svg")));
        entry.setColor(QColor(Qt::blue));
        entry.setModelIndex(2);
    }
    for (QSignalSpy* spy : {&name, &macroIndex, &iconUrl, &color, &modelIndex})
        EXPECT_EQ(spy->count(), 1);
    EXPECT_EQ(entry.name(), QStringLiteral("Tap"));
    EXPECT_EQ(entry.macroIndex(), 8);
    EXPECT_EQ(entry.modelIndex(), 2);
    EXPECT_EQ(entry.color(), QColor(Qt::blue));
}

TEST_F(MacroModelTest, InsertionsOfATakenOrNegativeMacroIndexAreRefused)
{
    addStandAlone({5});
    QSignalSpy countChanged(&model, &MacroModel::countChanged);
    Macro duplicate(core.add(5, 0), nullptr);
    Macro negative(core.add(-1, 0), nullptr);

    LogCapture log;
    EXPECT_FALSE(model.insertMacro(QStringLiteral("Mute"), 5, QUrl(), QColor(), 0));
    EXPECT_FALSE(model.insertMacro(QStringLiteral("Tap"), -1, QUrl(), QColor(), 4));
    EXPECT_FALSE(model.insertMacro(&duplicate, 0));
    EXPECT_FALSE(model.insertMacro(&negative, 0));
    // A null entry is refused like the others and logged, with "NULL macro object" in place of an
    // index.
    EXPECT_FALSE(model.insertMacro(nullptr, 0));

    const QStringList warnings = log.messages(QtWarningMsg);
    // Has to stop the test on a mismatch, since the checks below index the list up to 4.
    ASSERT_EQ(warnings.size(), 5);
    EXPECT_TRUE(warnings[0].endsWith(QStringLiteral("Failed to insert macro \"Mute\" to the model at index: 0")));
    EXPECT_TRUE(warnings[1].endsWith(QStringLiteral("Failed to insert macro \"Tap\" to the model at index: 4")));
    EXPECT_TRUE(warnings[2].endsWith(QStringLiteral("Model already contains a macro with the same macro index: 5")));
    // A negative index gives the same text as a duplicate, although no entry in the model has -1.
    EXPECT_TRUE(warnings[3].endsWith(QStringLiteral("Model already contains a macro with the same macro index: -1")));
    EXPECT_TRUE(warnings[4].endsWith(QStringLiteral("Model already contains a macro with the same macro index: NULL "
                                                    "macro object")));
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("bool UserInterface::MacroModel::insertMacro(")));
    EXPECT_EQ(macroIndexes(model), QList<int>({5}));
    EXPECT_EQ(countChanged.count(), 0);
}

TEST_F(MacroModelTest, RowsOutsideTheListPlaceTheEntryAtTheNearestEnd)
{
    addStandAlone({1, 2});
    QSignalSpy countChanged(&model, &MacroModel::countChanged);
    EXPECT_TRUE(model.insertMacro(QStringLiteral("M3"), 3, QUrl(), QColor(), 99));
    EXPECT_TRUE(model.insertMacro(QStringLiteral("M4"), 4, QUrl(), QColor(), -3));
    // A wrapping entry placed where the manager's own list says, beyond this model's end.
    auto* beyond = new Macro(core.add(6, 9), &model);
    auto* before = new Macro(core.add(7, -2), &model);
    EXPECT_TRUE(model.insertMacro(beyond, 9));
    EXPECT_TRUE(model.insertMacro(before, -2));
    // From 1, 2: row 99 appends 3, row -3 puts 4 in front, row 9 appends 6 and row -2 puts 7 in
    // front, which gives 7, 4, 1, 2, 3, 6.
    EXPECT_EQ(macroIndexes(model), QList<int>({7, 4, 1, 2, 3, 6}));
    EXPECT_EQ(countChanged.count(), 4);
    // Row 2 is M1, which the model built from plain values and so owns itself.
    EXPECT_EQ(model.itemAt(2)->parent(), &model);
    // Inserting leaves the core positions alone.
    EXPECT_EQ(beyond->modelIndex(), 9);
}

TEST_F(MacroModelTest, RemovingAnEntryRenumbersTheRestAndDeletesItLater)
{
    for (int row = 0; row < 3; ++row)
        model.addMacro(new Macro(core.add(10 + row, row), &model));
    // Becomes null when the entry is destroyed, which lets the test tell removal from deletion.
    QPointer<Macro> first = model.itemAt(0);
    Changes changes(model);
    QSignalSpy countChanged(&model, &MacroModel::countChanged);

    EXPECT_TRUE(model.removeMacro(first));
    EXPECT_EQ(macroIndexes(model), QList<int>({11, 12}));
    EXPECT_EQ(modelIndexes(model), QList<int>({0, 1}));
    EXPECT_EQ(core.records[1]->modelIndex(), 0);
    EXPECT_EQ(core.records[2]->modelIndex(), 1);
    // Macros 11 and 12 move up from positions 1 and 2 to 0 and 1. Each new position is written to
    // its core record and announced as a change of that single row.
    EXPECT_EQ(changes.rows(), (QList<QPair<int, int>>{{0, 0}, {1, 1}}));
    EXPECT_TRUE(changes.allRoles());
    EXPECT_EQ(countChanged.count(), 1);
    // The entry has left the list but still exists, so code that holds its pointer during the
    // removal can finish. It goes when the deferred deletion is delivered.
    EXPECT_FALSE(first.isNull());
    deleteLaterNow();
    EXPECT_TRUE(first.isNull());

    Macro stranger(QStringLiteral("X"), 40, QUrl(), QColor(), nullptr);
    EXPECT_FALSE(model.removeMacro(&stranger));
    // Capture starts after the attempt with the unknown entry, so the single warning belongs to
    // removeMacroAt.
    LogCapture log;
    EXPECT_FALSE(model.removeMacroAt(7));
    ASSERT_EQ(log.messages(QtWarningMsg).size(), 1);
    EXPECT_TRUE(log.messages(QtWarningMsg).at(0).endsWith(QStringLiteral("Failed to get macro at index: 7")));
    EXPECT_EQ(model.count(), 2);
}

TEST_F(MacroModelTest, SwappingExchangesTwoEntriesAndTheirPositions)
{
    addStandAlone({0, 1, 2, 3});
    // Gives the entries known positions that match their rows, before the spies start to count.
    for (int row = 0; row < 4; ++row)
        model.itemAt(row)->setModelIndex(row);
    Changes changes(model);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);

    model.swapMacros(0, 3);
    EXPECT_EQ(macroIndexes(model), QList<int>({3, 1, 2, 0}));
    EXPECT_EQ(modelIndexes(model), QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(changes.rows(), (QList<QPair<int, int>>{{0, 3}}));
    EXPECT_TRUE(changes.allRoles());
    // Rows 0 and 3 are not neighbours, and no move of a single row can exchange them: taking 0 to
    // the end gives 1, 2, 3, 0, and 3 must then go to the front. The data change is one range over
    // both rows.
    EXPECT_EQ(moves.count(), 2);

    model.swapMacros(2, 1);
    EXPECT_EQ(macroIndexes(model), QList<int>({3, 2, 1, 0}));
    EXPECT_EQ(modelIndexes(model), QList<int>({0, 1, 2, 3}));
    // Neighbours need one move, so the total goes from 2 to 3. The arguments are given with the
    // higher row first, so their order does not matter.
    EXPECT_EQ(moves.count(), 3);

    LogCapture log;
    model.swapMacros(2, 2);
    EXPECT_EQ(log.messages(), QStringList{"Cant drop to the same object"});
    EXPECT_EQ(log.entries().value(0).type, QtDebugMsg);
    // Row 9 does not exist, so the list stays as it was, with no move and no data change.
    model.swapMacros(1, 9);
    EXPECT_EQ(macroIndexes(model), QList<int>({3, 2, 1, 0}));
    EXPECT_EQ(moves.count(), 3);
    EXPECT_EQ(changes.spy.count(), 2);
}

TEST_F(MacroModelTest, RolesLookupsAndClearing)
{
    // The roles start one above Qt::UserRole, which is 256. The numbers are spelled out here and
    // below, so renumbering the roles fails the test.
    EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "name"}, {258, "macroIndex"}, {259, "iconUrl"},
                                                         {260, "color"}}));
    ASSERT_TRUE(model.insertMacro(QStringLiteral("Tap"), 6, QUrl(QStringLiteral("qrc:/tap.svg")), QColor(Qt::green), 0));
    addStandAlone({2});
    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.data(first, 257).toString(), QStringLiteral("Tap"));
    EXPECT_EQ(model.data(first, 258).toInt(), 6);
    EXPECT_EQ(model.data(first, 259).toUrl(), QUrl(QStringLiteral("qrc:/tap.svg")));
    EXPECT_EQ(model.data(first, 260).value<QColor>(), QColor(Qt::green));
    EXPECT_FALSE(model.data(first, Qt::DisplayRole).isValid());
    EXPECT_EQ(model.itemAt(2), nullptr);
    EXPECT_EQ(model.itemAt(-1), nullptr);
    EXPECT_EQ(model.itemAtMacroIndex(2), model.itemAt(1));
    EXPECT_EQ(model.itemAtMacroIndex(9), nullptr);
    EXPECT_EQ(model.indexOf(model.itemAt(1)), 1);
    EXPECT_EQ(model.indexOf(nullptr), -1);
    EXPECT_TRUE(model.contains(6));

    QPointer<Macro> entry = model.itemAt(0);
    QSignalSpy countChanged(&model, &MacroModel::countChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    // Unlike removal of one entry, clear destroys the entries before it returns; no deferred
    // deletion is delivered here.
    EXPECT_TRUE(entry.isNull());
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(countChanged.count(), 1);
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(MacroModelTest, FactoryFillsTheModelAndFollowsTheManager)
{
    QList<KestruneCore::IMacro*> placed{core.add(10, 0), core.add(11, 1)};
    UserInterface::MacroModelFactory factory;
    QObject owner;
    MacroModel* placedModel = factory.createMacroModel(&placed, &owner);
    // Held by pointer because it must be destroyed before the model it watches, which this test
    // deletes itself.
    auto placedChecker = std::make_unique<ModelChecker>(placedModel, ModelChecker::RoleTypes::Free);
    EXPECT_EQ(placedModel->parent(), &owner);
    EXPECT_EQ(macroIndexes(*placedModel), QList<int>({10, 11}));

    KestruneCore::MacroManager* manager = KestruneCore::MacroManager::instance();
    KestruneCore::IMacro* added = core.add(12, 1);
    // The signals are emitted by hand, so only the model's reaction is tested. The second argument
    // is the row: 12 goes between 10 and 11.
    emit manager->macroAdded(added, 1);
    EXPECT_EQ(macroIndexes(*placedModel), QList<int>({10, 12, 11}));
    EXPECT_EQ(placedModel->itemAt(1)->parent(), placedModel);
    // The core macro is changed behind the model's back; role 258 must give the new value through
    // the wrapping entry.
    added->setMacroIndex(13);
    EXPECT_EQ(placedModel->data(placedModel->index(1), 258).toInt(), 13);

    // The argument is a row, not a macro index: row 0 held 10, so 13 and 11 remain.
    emit manager->macroRemoved(0);
    EXPECT_EQ(macroIndexes(*placedModel), QList<int>({13, 11}));

    QList<QPointer<Macro>> former{placedModel->itemAt(0), placedModel->itemAt(1)};
    emit manager->macrosCleared();
    EXPECT_EQ(placedModel->count(), 0);
    for (const QPointer<Macro>& entry : former)
        EXPECT_TRUE(entry.isNull());
    deleteLaterNow();

    // A model gone no longer follows the manager.
    placedChecker.reset();
    // Deleting a child takes it out of its parent, so owner will not delete it a second time.
    delete placedModel;
    // Neither emit has an expectation of its own. The manager is shared and outlives the model, so
    // a connection left behind would call into a destroyed object here.
    emit manager->macroAdded(core.add(14, 0), 0);
    emit manager->macroRemoved(0);
}

} // namespace
