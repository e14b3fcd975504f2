/*
 * Covers the lists around effect slots: the model holding one facade per slot, the catalogue of
 * types on offer, and the catalogue narrowed to a group. For the slot model, two wrapper factories
 * note each request in a shared log before handing it to the real factory, which exposes the order
 * in which facades are built. The type models need no slots and are tested alone, first from C++
 * and then for the filtered list from QML too. Group numbers link the parts: the filter takes the
 * same enumeration that a slot reports.
 */
#include "tests/ui/strip/EffectFacadeFixture.h"

#include "tests/support/ui/ModelChecker.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"
#include "ui/strip/EffectModel.h"
#include "ui/strip/EffectModelFactory.h"
#include "ui/strip/EffectTypeModel.h"
#include "ui/strip/FilteredEffectTypeModel.h"
#include "ui/strip/StripModule.h"

#include <QStringList>

#include <mutex>

using UserInterface::Effect;
using UserInterface::EffectTypeModel;

namespace {

// The real receiver and source factories, noting the order of their calls.
class OrderedReceiverFactory : public UserInterface::IAudioReceiverFactory
{
public:
    // Keeps references to both arguments and owns neither, so the real factory and the log must
    // outlive this object.
    OrderedReceiverFactory(UserInterface::IAudioReceiverFactory& real, QStringList& log)
        : m_real(real)
        , m_log(log)
    {
    }
    UserInterface::AudioReceiver* createAudioReceiver(KestruneCore::IAudioReceiver* receiver, QObject* parent) override
    {
        // Noted before the call is passed on, so the log shows the order of requests.
        m_log << "receiver";
        return m_real.createAudioReceiver(receiver, parent);
    }

private:
    UserInterface::IAudioReceiverFactory& m_real;
    QStringList& m_log;
};

class OrderedSourceFactory : public UserInterface::IAudioSourceFactory
{
public:
    OrderedSourceFactory(UserInterface::IAudioSourceFactory& real, QStringList& log)
        : m_real(real)
        , m_log(log)
    {
    }
    UserInterface::AudioSource* createAudioSource(Kestrune::Core::IAudioSource* source, QObject* parent) override
    {
        m_log << "source";
        return m_real.createAudioSource(source, parent);
    }

private:
    UserInterface::IAudioSourceFactory& m_real;
    QStringList& m_log;
};

class EffectListTest : public EffectFacadeFixture
{
protected:
    // Declared ahead of the wrappers that refer to it: members are built in this order and
    // destroyed in reverse. The real factories sit in the base class and so exist even earlier.
    QStringList log;
    OrderedReceiverFactory orderedReceivers{receivers, log};
    OrderedSourceFactory orderedSources{sources, log};
    // A second effect factory next to the fixture's own; what is built through it, and so through
    // models, lands in the log.
    UserInterface::EffectFactory orderedEffects{&orderedReceivers, &orderedSources};
    UserInterface::EffectModelFactory models{&orderedEffects};
};

TEST_F(EffectListTest, ModelHoldsOneEffectPerSlotInSlotOrder)
{
    std::vector<KestruneCore::IEffect*> rack;
    for (quint16 n = 0; n < 8; ++n)
        rack.push_back(coreEffect(n));
    // Marks one slot before the model is built, so that row 2 can be recognised by content later
    // on.
    rack[2]->initEffect(KestruneCore::EffectType::Phaser);

    UserInterface::EffectModel* model = models.createEffectModel(rack, &facadeParent);
    ModelChecker checker(model, ModelChecker::RoleTypes::Free);
    EXPECT_EQ(model->parent(), &facadeParent);
    EXPECT_EQ(model->property("count").toInt(), 8);
    EXPECT_EQ(model->roleNames().value(Qt::UserRole + 1), "modelData");
    // Source before receiver, and one slot finished before the next: 8 slots give 16 entries.
    QStringList expected;
    for (int i = 0; i < 8; ++i)
        expected << "source" << "receiver";
    EXPECT_EQ(log, expected);

    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = model->index(row);
        const QVariant value = model->data(index, Qt::UserRole + 1);
        // The variant has to carry the exact pointer type, not merely some QObject pointer.
        EXPECT_EQ(QMetaType::typeName(value.userType()), QByteArray("UserInterface::Effect*"));
        Effect* effect = value.value<Effect*>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect, model->itemAt(row));
        EXPECT_EQ(effect->parent(), &facadeParent);
        EXPECT_EQ(effect->audioSource()->parent(), &facadeParent);
        EXPECT_TRUE(model->flags(index) & Qt::ItemIsEditable);
        EXPECT_FALSE(model->data(index, Qt::DisplayRole).isValid());
    }
    EXPECT_EQ(model->itemAt(2)->type(), Effect::Phaser);
    // Rows just outside both ends, -1 and 8, give null instead of reading past the list.
    EXPECT_EQ(model->itemAt(-1), nullptr);
    EXPECT_EQ(model->itemAt(8), nullptr);
    EXPECT_FALSE(model->data(model->index(8), Qt::UserRole + 1).isValid());
    // The invalid index stands for the list as a whole, and it must accept drops.
    EXPECT_TRUE(model->flags(QModelIndex()) & Qt::ItemIsDropEnabled);
}

TEST_F(EffectListTest, ModelOfNoSlotsIsEmpty)
{
    UserInterface::EffectModel* model = models.createEffectModel({}, &facadeParent);
    ModelChecker checker(model, ModelChecker::RoleTypes::Free);
    EXPECT_EQ(model->property("count").toInt(), 0);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->itemAt(0), nullptr);
    // Without slots neither factory may be asked for anything.
    EXPECT_TRUE(log.isEmpty());
}

TEST(EffectTypeModelTest, CatalogueShowsTheOfferedTypesWithTheirNamesTypesAndGroups)
{
    EffectTypeModel model;
    ModelChecker checker(&model);
    // Fewer rows than types: the catalogue leaves some of the numbers 0 to 31 out. The roles start
    // at 257, which is Qt::UserRole + 1.
    ASSERT_EQ(model.rowCount(), 25);
    const QHash<int, QByteArray> roles = model.roleNames();
    EXPECT_EQ(roles.value(257), "effectTypeName");
    EXPECT_EQ(roles.value(258), "effectType");
    EXPECT_EQ(roles.value(259), "effectGroup");

    struct Row
    {
        int row;
        const char* name;
        int type;
        int group;
    };
    // Row order is not type order: row 1 holds type 28 and the last row, 24, holds type 29. Row 6
    // shows type 31 in group 2.
    const Row rows[] = {{0, "No Effect", 0, 0},      {1, "Flanger", 28, 5},        {4, "Vocal Chorus", 27, 4},
                        {6, "Ten Tap Delay", 31, 2}, {7, "Stereo Thicken", 30, 7}, {8, "Enhancer", 24, 3},
                        {12, "Ambience Hall", 4, 1}, {23, "Vocal Plate", 15, 1},   {24, "Phaser", 29, 6}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        const QModelIndex index = model.index(r.row);
        EXPECT_EQ(model.data(index, 257).toString(), QString::fromLatin1(r.name));
        EXPECT_EQ(model.data(index, 258).toInt(), r.type);
        EXPECT_EQ(model.data(index, 259).toInt(), r.group);
        EXPECT_FALSE(model.data(index, 260).isValid());
        EXPECT_FALSE(model.data(index, Qt::DisplayRole).isValid());
    }
    // The unoffered types stay out of reach.
    EXPECT_FALSE(model.data(model.index(25), 257).isValid());
    // index() already turns a row beyond the end into an invalid index, so it can't show what
    // data() does with one. This subclass reaches the protected createIndex() to build such
    // indexes directly.
    struct RawIndexes : EffectTypeModel
    {
        QModelIndex at(int row) const { return createIndex(row, 0); }
    } raw;
    EXPECT_FALSE(raw.data(raw.at(25), 257).isValid());
    // 31 is a valid type number but not a row, so data() must check against the rows.
    EXPECT_FALSE(raw.data(raw.at(31), 259).isValid());
}

// Reads a model through the general interface, row by row, so the result reflects both which rows
// are visible and their order.
QStringList namesOf(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.data(model.index(row, 0), EffectTypeModel::EffectTypeNameRole).toString();
    return names;
}

TEST(FilteredEffectTypeModelTest, ShowsNoEffectThenTheTypesOfTheChosenGroup)
{
    UserInterface::FilteredEffectTypeModel model;
    ModelChecker checker(&model);
    // Before a group is chosen, the list has the single entry for no effect, which also stays
    // first under each filter.
    EXPECT_EQ(namesOf(model), QStringList{"No Effect"});

    model.setEffectGroupFilter(Effect::Group_Delay);
    EXPECT_EQ(namesOf(model), (QStringList{"No Effect", "Studio Delay", "Ten Tap Delay"}));

    model.setEffectGroupFilter(Effect::Group_Reverb);
    const QStringList reverbs = namesOf(model);
    // No Effect plus 15 reverbs. With 1 flanger, 3 choruses, 2 delays, 1 stereo thicken, 1
    // enhancer and 1 phaser that accounts for the catalogue's 25 rows.
    ASSERT_EQ(reverbs.size(), 16);
    EXPECT_EQ(reverbs.at(1), "Large Hall");
    EXPECT_EQ(reverbs.at(15), "Vocal Plate");

    const std::pair<Effect::EffectGroupType, QStringList> single[] = {
        {Effect::Group_Chorus, {"No Effect", "Guitar Chorus", "Piano Chorus", "Vocal Chorus"}},
        {Effect::Group_Flanger, {"No Effect", "Flanger"}},
        {Effect::Group_Phaser, {"No Effect", "Phaser"}},
        {Effect::Group_StereoThicken, {"No Effect", "Stereo Thicken"}},
        {Effect::Group_Enhancer, {"No Effect", "Enhancer"}},
        {Effect::Group_None, {"No Effect"}},
    };
    for (const auto& [group, names] : single) {
        SCOPED_TRACE(int(group));
        // The same model is filtered again and again, so each filter must replace the last one.
        // Group_None at the end brings back the starting list.
        model.setEffectGroupFilter(group);
        EXPECT_EQ(namesOf(model), names);
    }
}

// The type picker creates its lists and narrows them by the group enumeration of the slot.
TEST(FilteredEffectTypeModelTest, ThePickerCreatesAndNarrowsItsListFromQml)
{
    static std::once_flag once;
    std::call_once(once, [] {
        QmlTestEngine::registerSceneTypes();
        Kestrune::UI::StripModule::registerUncreatables();
        Kestrune::UI::StripModule::registerTypes();
    });
    QmlTestEngine engine;
    QObject* root = engine.load(R"(
import QtQml 2.0
import kestrune 1.0
import Kestrune.FX 1.0
QtObject {
    property EffectTypeModel all: EffectTypeModel {}
    property FilteredEffectTypeModel delays: FilteredEffectTypeModel {}
    property int allRows: all.rowCount()
    property int delayRows: -1
    Component.onCompleted: {
        delays.setEffectGroupFilter(Effect.Group_Delay)
        delayRows = delays.rowCount()
    }
}
)");
    ASSERT_NE(root, nullptr);
    // The plain list has the full catalogue. The delay count starts at -1, so 3, for No Effect and
    // two delays, can't appear unless the completion handler ran and the filter took the
    // enumeration value.
    EXPECT_EQ(root->property("allRows").toInt(), 25);
    EXPECT_EQ(root->property("delayRows").toInt(), 3);
}

} // namespace
