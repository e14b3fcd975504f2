/*
 * Serves a fixed table of effect types to a view as a read-only list model. The constructor copies
 * the constant table into the model's entries and translates the names on the way, and nothing
 * changes the entries afterwards. rowCount counts the available entries, while data uses the row
 * directly as an index into the same array, so the two agree only while the available entries
 * stand in front of the others. A delegate reaches the fields by the names that roleNames gives.
 */
#include "ui/strip/EffectTypeModel.h"

#include <QCoreApplication>

namespace UserInterface {

namespace {
using Type = KestruneCore::EffectType;

// One row of the compile-time table. The name stays an untranslated literal, because a translation
// is looked up at run time and cannot be part of a constexpr table.
struct CatalogueEntry
{
    bool available;
    Type type;
    Effect::EffectGroupType group;
    // Marked with QT_TRANSLATE_NOOP under the context QObject so that lupdate collects it. The
    // lookup in the constructor has to use the same context, or the translation is not found.
    const char* name;
};

// The picker's own names; four of them differ from the names the slot shows.
constexpr CatalogueEntry Catalogue[EffectTypeModel::EntryCount] = {
    {true, Type::None, Effect::Group_None, QT_TRANSLATE_NOOP("QObject", "No Effect")},
    {true, Type::Flanger, Effect::Group_Flanger, QT_TRANSLATE_NOOP("QObject", "Flanger")},
    {true, Type::Chorus_Guitar, Effect::Group_Chorus, QT_TRANSLATE_NOOP("QObject", "Guitar Chorus")},
    {true, Type::Chorus_Piano, Effect::Group_Chorus, QT_TRANSLATE_NOOP("QObject", "Piano Chorus")},
    {true, Type::Chorus_Vocal, Effect::Group_Chorus, QT_TRANSLATE_NOOP("QObject", "Vocal Chorus")},
    {true, Type::Delay_StudioDelay, Effect::Group_Delay, QT_TRANSLATE_NOOP("QObject", "Studio Delay")},
    {true, Type::TenTapDelay, Effect::Group_Delay, QT_TRANSLATE_NOOP("QObject", "Ten Tap Delay")},
    {true, Type::StereoThicken, Effect::Group_StereoThicken, QT_TRANSLATE_NOOP("QObject", "Stereo Thicken")},
    {true, Type::Enhancer, Effect::Group_Enhancer, QT_TRANSLATE_NOOP("QObject", "Enhancer")},
    {true, Type::Reverb_LargeHall, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Large Hall")},
    {true, Type::Reverb_WarmHall, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Warm Hall")},
    {true, Type::Reverb_StageHall, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Stage Hall")},
    {true, Type::Reverb_AmbientHall, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Ambience Hall")},
    {true, Type::Reverb_Cathedral, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Cathedral")},
    {true, Type::Reverb_WoodRoom, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Wood Room")},
    {true, Type::Reverb_ClearRoom, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Clear Room")},
    {true, Type::Reverb_PercussionRoom, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Percussion Room")},
    {true, Type::Reverb_PracticeRoom, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Practice Room")},
    {true, Type::Reverb_LiveRoom, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Live Room")},
    {true, Type::Reverb_ShortPlate, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Short Plate")},
    {true, Type::Reverb_MediumPlate, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Medium Plate")},
    {true, Type::Reverb_DrumPlate, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Drum Plate")},
    {true, Type::Reverb_PercussionPlate, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Percussion Plate")},
    {true, Type::Reverb_VocalPlate, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Vocal Plate")},
    {true, Type::Phaser, Effect::Group_Phaser, QT_TRANSLATE_NOOP("QObject", "Phaser")},
    {false, Type::Delay_StereoDelay, Effect::Group_Delay, QT_TRANSLATE_NOOP("QObject", "Stereo Delay")},
    {false, Type::Delay_DiffuseDelay, Effect::Group_Delay, QT_TRANSLATE_NOOP("QObject", "Diffuse Delay")},
    {false, Type::Reverb_NonLinear, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Non Linear")},
    {false, Type::Reverb_NonLinearThick, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Non Linear Thick")},
    {false, Type::Reverb_NonLinearAmbience, Effect::Group_Reverb,
     QT_TRANSLATE_NOOP("QObject", "Non Linear Ambience")},
    {false, Type::Reverb_ReverseAmbience, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Reverse ambience")},
    {false, Type::Reverb_KickAmbience, Effect::Group_Reverb, QT_TRANSLATE_NOOP("QObject", "Kick Ambience")},
};
} // namespace

EffectTypeModel::EffectTypeModel(QObject* parent)
    : QAbstractListModel(parent)
{
    for (std::size_t i = 0; i < EntryCount; ++i) {
        const CatalogueEntry& entry = Catalogue[i];
        // The name is translated once, with the translators installed at this moment, so a later
        // language change leaves the stored names as they are.
        m_entries[i] = {entry.available, entry.type, entry.group,
                        QCoreApplication::translate("QObject", entry.name)};
    }
}

int EffectTypeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The table has 25 available entries among its 32, so this gives 25 and the valid rows are 0
    // to 24, with Phaser last.
    int available = 0;
    for (const EffectTypeInfo& entry : m_entries)
        available += entry.available ? 1 : 0;
    return available;
}

QVariant EffectTypeModel::data(const QModelIndex& index, int role) const
{
    // Rows are checked against the offered count, not EntryCount: row 24 gives Phaser, while row
    // 25, where Stereo Delay stands, gives an empty QVariant.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    const EffectTypeInfo& entry = m_entries[static_cast<std::size_t>(index.row())];
    // Does not trigger while the offered entries come first. An unavailable entry moved in among
    // them would give an empty row here and push the last offered entry out of reach.
    if (!entry.available)
        return QVariant();
    switch (role) {
    case EffectTypeNameRole:
        return entry.name;
    case EffectTypeRole:
        // The enums leave as plain int, so a reader compares numbers and needs no registered enum
        // type.
        return static_cast<int>(entry.type);
    case EffectGroupRole:
        return static_cast<int>(entry.group);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> EffectTypeModel::roleNames() const
{
    return {{EffectTypeNameRole, QByteArrayLiteral("effectTypeName")},
            {EffectTypeRole, QByteArrayLiteral("effectType")},
            {EffectGroupRole, QByteArrayLiteral("effectGroup")}};
}

} // namespace UserInterface
