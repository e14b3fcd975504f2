#include "core/session/PresetManager.h"

#include "common/ActionTransaction.h"
#include "common/ChosenFile.h"
#include "common/ReplacingFile.h"
#include "core/console/ICopyableBusChannel.h"
#include "core/console/ICopyableChannel.h"
#include "core/console/ICopyableControlGroupChannel.h"
#include "core/console/ICopyableInputChannel.h"
#include "core/console/IConsoleSettings.h"
#include "core/console/NotificationCenter.h"
#include "core/io/ISocketRegistry.h"
#include "core/session/BinaryJson.h"
#include "core/session/BusChannelSerializer.h"
#include "core/session/ControlGroupSerializer.h"
#include "core/session/IFileProgressNotifier.h"
#include "core/session/IPresetListChangeListener.h"
#include "core/session/IPresetRepository.h"
#include "core/session/InputChannelSerializer.h"
#include "core/session/Preset.h"
#include "core/session/ProgessNotifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrune::Core {

namespace {

const QString TypeKey = QStringLiteral("type");
const QString SubTypeKey = QStringLiteral("subType");
const QString CreationScopeKey = QStringLiteral("creationScope");
const QString NameKey = QStringLiteral("name");
const QString GroupKey = QStringLiteral("group");
const QString NotesKey = QStringLiteral("notes");
const QString DataKey = QStringLiteral("data");

// Far more than the console's presets take in a file (a channel preset is a few kilobytes).
constexpr qint64 MaxPresetFileBytes = 64 * 1024 * 1024;

// A number of a preset file as a whole number; anything else, including a number too
// large for an int, counts as 0.
int wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::trunc(number) || number < double(std::numeric_limits<int>::min())
        || number > double(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(number);
}

// An element of a preset file that can become a preset: "type", "subType" and
// "creationScope" present, "name", "group" and "notes" strings, "data" an object.
bool isPresetElement(const QJsonValue& element)
{
    const QJsonObject preset = element.toObject();
    return element.isObject() && preset.contains(TypeKey) && preset.contains(SubTypeKey)
        && preset.contains(CreationScopeKey) && preset.value(NameKey).isString()
        && preset.value(GroupKey).isString() && preset.value(NotesKey).isString()
        && preset.value(DataKey).isObject();
}

// The settings as the session stores them, when they read back as the same object: what
// cannot (nested deeper than the JSON reader takes, for one) could be imported but never
// used, copied onto a channel or exported again.
bool storesAndReadsBack(const QJsonObject& data, QByteArray& stored)
{
    stored = QJsonDocument(data).toJson(QJsonDocument::Compact);
    const QJsonDocument readBack = QJsonDocument::fromJson(stored);
    return readBack.isObject() && readBack.object() == data;
}

// The presets left out as the user can find them: the first few names, each cut to a length
// a message can show, and how many more; empty when none of them has a name.
constexpr int ShownLeftOutNames = 3;

QString leftOutNames(const QStringList& names, int count)
{
    constexpr int ShownCharacters = 24;
    QStringList shown;
    for (const QString& name : names.mid(0, ShownLeftOutNames))
        shown << QLatin1Char('"')
                + (name.size() > ShownCharacters ? name.left(ShownCharacters - 1) + QChar(0x2026) : name)
                + QLatin1Char('"');
    if (shown.isEmpty())
        return QString();
    const int more = count - shown.size();
    if (more > 0)
        return QStringLiteral(" (%1 and %2 more)").arg(shown.join(QStringLiteral(", ")), QString::number(more));
    const QString last = shown.takeLast();
    return QStringLiteral(" (%1)").arg(shown.isEmpty() ? last
                                                       : shown.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}

bool isPresetType(int value)
{
    return value >= static_cast<int>(PresetType::Channel) && value <= static_cast<int>(PresetType::Effect);
}

bool isCreationScope(int value)
{
    return value >= static_cast<int>(PresetCreationScope::ChannelScope)
        && value <= static_cast<int>(PresetCreationScope::Dyn2Scope);
}

} // namespace

PresetManager::PresetManager(IPresetListChangeListener* listener, std::shared_ptr<IPresetRepository> repository,
                             std::shared_ptr<IConsoleSettings> settings,
                             IControlGroupChannelMemberResolver* memberResolver,
                             std::shared_ptr<ISocketRegistry> socketRegistry)
    : m_listener(listener)
    , m_repository(std::move(repository))
    , m_settings(std::move(settings))
    , m_memberResolver(memberResolver)
    , m_socketRegistry(std::move(socketRegistry))
{
}

PresetManager::~PresetManager() = default;

void PresetManager::setActionTransactions(std::weak_ptr<Kestrune::Common::IActionTransactions> transactions)
{
    m_actionTransactions = std::move(transactions);
}

void PresetManager::onLoadSession()
{
    if (m_listener)
        m_listener->listCleared();
    m_presets.clear();
    if (!m_repository)
        return;
    // The map answers in ascending id order.
    for (const auto& [id, data] : m_repository->loadAllPresets())
        addPreset(id, data);
}

void PresetManager::addPreset(quint64 id, const PresetData& data)
{
    m_presets.push_back(std::make_unique<Preset>(id, static_cast<quint16>(m_presets.size()), data.type, data.subType,
                                                 data.creationScope, data.name, data.group, data.notes, m_repository,
                                                 m_memberResolver, m_socketRegistry));
    if (m_listener)
        m_listener->presetAdded(m_presets.back().get());
}

quint16 PresetManager::maxPresetCount() const
{
    return m_settings ? m_settings->maxPresetCount() : 0;
}

int PresetManager::create(PresetType type, quint16 subType, PresetCreationScope creationScope, const QString& name,
                          const QString& group, const QString& notes, const QJsonObject& data)
{
    return store(type, subType, creationScope, name, group, notes, QJsonDocument(data).toJson(QJsonDocument::Compact));
}

int PresetManager::store(PresetType type, quint16 subType, PresetCreationScope creationScope, const QString& name,
                         const QString& group, const QString& notes, const QByteArray& data)
{
    if (m_presets.size() >= maxPresetCount())
        return PresetLimitReached;
    PresetData preset;
    preset.type = type;
    preset.subType = subType;
    preset.creationScope = creationScope;
    preset.name = name;
    preset.group = group;
    preset.notes = notes;
    const quint64 id = m_repository ? m_repository->createPreset(preset, data) : 0;
    // Ids start at 1: 0 means the session file made no row, and a preset without one could
    // be neither renamed nor removed.
    if (id == 0) {
        qWarning().noquote() << "Unable to store preset" << name << "- the session file gave it no row";
        return PresetNotStored;
    }
    addPreset(id, preset);
    return PresetStored;
}

QJsonObject PresetManager::toJson(const ICopyableChannel& channel)
{
    if (const auto* input = dynamic_cast<const ICopyableInputChannel*>(&channel))
        return InputChannelSerializer::serialize(*input);
    if (const auto* bus = dynamic_cast<const ICopyableBusChannel*>(&channel))
        return BusChannelSerializer::serialize(*bus);
    if (const auto* group = dynamic_cast<const ICopyableControlGroupChannel*>(&channel))
        return ControlGroupSerializer::serialize(*group);
    return QJsonObject();
}

quint16 PresetManager::extractChannelPresetSubType(const ICopyableChannel& channel)
{
    const auto low = static_cast<quint8>(channel.type());
    const auto* bus = dynamic_cast<const ICopyableBusChannel*>(&channel);
    const quint8 high = bus ? static_cast<quint8>(bus->busMode()) : 0;
    return static_cast<quint16>((high << 8) | low);
}

quint64 PresetManager::getPresetId(const IPreset* preset)
{
    const auto* held = dynamic_cast<const Preset*>(preset);
    return held ? held->id() : NoPresetId;
}

void PresetManager::create(const QString& name, const QString& group, const QString& notes,
                           PresetCreationScope creationScope, const ICopyableChannel& channel)
{
    const QJsonObject data = toJson(channel);
    if (data.isEmpty()) {
        qWarning().noquote() << "Unable to create preset. The channel type is not supported.";
        return;
    }
    createFromChannel(name, group, notes, creationScope, channel, data);
}

void PresetManager::createFromChannel(const QString& name, const QString& group, const QString& notes,
                                      PresetCreationScope creationScope, const ICopyableChannel& channel,
                                      const QJsonObject& data)
{
    if (create(PresetType::Channel, extractChannelPresetSubType(channel), creationScope, name, group, notes, data)
        == PresetLimitReached)
        emit NotificationCenter::instance()->notifyMaxPresetCountReached(maxPresetCount());
}

void PresetManager::remove(IPreset* preset)
{
    const auto found = std::find_if(m_presets.begin(), m_presets.end(),
                                    [preset](const std::unique_ptr<Preset>& held) { return held.get() == preset; });
    if (found == m_presets.end())
        return;
    std::unique_ptr<Preset> removed = std::move(*found);
    m_presets.erase(found);
    if (m_repository)
        m_repository->removePreset(removed->id());
    if (m_listener)
        m_listener->presetRemoved(removed.get());
}

void PresetManager::update(IPreset* preset, PresetCreationScope creationScope, const ICopyableChannel& channel)
{
    if (!preset)
        return;
    // Serialized before anything is removed: a channel of no preset kind leaves the preset.
    const QJsonObject data = toJson(channel);
    if (data.isEmpty()) {
        qWarning().noquote() << "Unable to create preset. The channel type is not supported.";
        return;
    }
    const QString name = preset->name();
    const QString group = preset->group();
    const QString notes = preset->notes();
    remove(preset);
    createFromChannel(name, group, notes, creationScope, channel, data);
}

void PresetManager::update(IPreset* preset, const QString& name)
{
    if (!preset)
        return;
    update(preset, name, preset->group(), preset->creationScope());
}

void PresetManager::update(IPreset* preset, const QString& name, const QString& group,
                           PresetCreationScope creationScope)
{
    if (!preset || !m_repository)
        return;
    PresetData data;
    data.type = preset->type();
    data.subType = preset->subType();
    data.creationScope = creationScope;
    data.name = name;
    data.group = group;
    data.notes = preset->notes();
    if (!m_repository->update(getPresetId(preset), data))
        return;
    if (m_listener)
        m_listener->presetRemoved(preset);
    preset->update(name, group, data.notes, creationScope);
    if (m_listener)
        m_listener->presetAdded(preset);
}

void PresetManager::renameGroup(const QString& oldGroup, const QString& newGroup)
{
    for (const auto& preset : m_presets) {
        if (preset->group() == oldGroup)
            update(preset.get(), preset->name(), newGroup, preset->creationScope());
    }
}

bool PresetManager::savePresets(IFileProgressNotifier* notifier, const QString& fileUrl,
                                const std::vector<IPreset*>& presets)
{
    if (presets.empty())
        return true;
    // Written beside the chosen file and put in its place only once whole: an export that
    // fails leaves an earlier file as it was.
    Kestrune::Common::ReplacingFile file(QUrl(fileUrl).toLocalFile());
    QString openError;
    if (!file.open(openError)) {
        qWarning().noquote() << "Unable to create file" << fileUrl << "to save presets -" << openError;
        if (notifier)
            notifier->error(FileProgressError::UnableToOpenFile, openError);
        return false;
    }

    ProgessNotifier progress(notifier);
    progress.setMaxValue(static_cast<unsigned>(presets.size()));
    QJsonArray array;
    unsigned written = 0;
    QStringList leftOut;
    QStringList leftOutNamed;
    for (const IPreset* preset : presets) {
        const quint64 id = getPresetId(preset);
        const QJsonDocument data = id == NoPresetId || !m_repository
            ? QJsonDocument()
            : QJsonDocument::fromJson(m_repository->loadPresetData(id));
        if (!data.isObject()) {
            leftOut << (preset ? preset->name() : QStringLiteral("(none)"));
            if (preset)
                leftOutNamed << preset->name();
            continue;
        }
        array.append(QJsonObject{{TypeKey, static_cast<int>(preset->type())},
                                 {SubTypeKey, preset->subType()},
                                 {CreationScopeKey, static_cast<int>(preset->creationScope())},
                                 {NameKey, preset->name()},
                                 {GroupKey, preset->group()},
                                 {NotesKey, preset->notes()},
                                 {DataKey, data.object()}});
        progress.informProgress(++written);
    }

    const QByteArray bytes = BinaryJson::write(QJsonDocument(array));
    // Qt writes no bytes at all for an empty array or for a document too large for the
    // format, and a file cut short would pass for an export that worked.
    QString failure;
    QString committed;
    if (array.isEmpty())
        failure = QStringLiteral("none of the presets has settings that can be read");
    else if (bytes.isEmpty())
        failure = QStringLiteral("the presets are too large for a preset file");
    else if (!file.commit(bytes, committed))
        failure = committed.isEmpty() ? QStringLiteral("the file cannot be written") : committed;
    else if (!committed.isEmpty())
        // The file is in place and only its folder's flush failed: the export is done.
        qWarning().noquote() << "Presets were saved to file" << fileUrl << "-" << committed;
    if (!failure.isEmpty()) {
        qWarning().noquote() << "Unable to write file" << fileUrl << "to save presets -" << failure;
        if (notifier)
            notifier->error(FileProgressError::UnableToWriteFile, failure);
        return false;
    }
    // The file holds the others and is kept: the export did part of what it was asked.
    if (!leftOut.isEmpty()) {
        const QString detail =
            QStringLiteral("%1 of %2 presets exported, %3 left out%4 as their settings cannot be read")
                .arg(written)
                .arg(presets.size())
                .arg(leftOut.size())
                .arg(leftOutNames(leftOutNamed, leftOut.size()));
        qWarning().noquote() << "Not every preset was saved to file" << fileUrl << "-" << detail << "-"
                             << leftOut.join(QStringLiteral(", "));
        if (notifier)
            notifier->error(FileProgressError::PresetsLeftOut, detail);
    }
    return true;
}

bool PresetManager::loadPresets(IFileProgressNotifier* notifier, const QString& fileUrl)
{
    // Only a regular file of a bounded size is read: a FIFO or a device would hold the
    // thread until someone writes to it, or for ever.
    QByteArray bytes;
    QString reason;
    if (!Kestrune::Common::ChosenFile::read(QUrl(fileUrl).toLocalFile(), MaxPresetFileBytes, bytes, reason)) {
        qWarning().noquote() << "Unable to open file" << fileUrl << "to load presets -" << reason;
        if (notifier)
            notifier->error(FileProgressError::UnableToOpenFile, reason);
        return false;
    }

    ProgessNotifier progress(notifier);
    const bool emptyFile = bytes.isEmpty();
    // A file the check refuses unread is told with the check's reason: it may well be a
    // preset file, one that no reader could take in safely.
    QString refusal;
    const QJsonDocument document = BinaryJson::read(bytes, &refusal);
    bytes.clear();
    // An array without a single preset in it (an empty one, or JSON of another shape)
    // is no preset file either: taking it would report an import that imported nothing.
    const QJsonArray elements = document.array();
    if (!document.isArray() || std::none_of(elements.begin(), elements.end(), isPresetElement)) {
        qWarning().noquote() << "Unable to load file" << fileUrl << "the file is not in corerct format...";
        if (notifier)
            notifier->error(FileProgressError::InvalidFileFormat,
                            emptyFile                ? QStringLiteral("the file is empty")
                                : !refusal.isEmpty() ? refusal
                                : document.isArray() ? QStringLiteral("it holds no presets")
                                                     : QStringLiteral("it is not a preset file"));
        return false;
    }

    const auto length = static_cast<unsigned>(elements.size());
    progress.setMaxValue(length);
    unsigned notWalked = length;
    unsigned taken = 0;
    bool limitReached = false;
    // The names of the elements left out, where they have one, for the user to find them.
    QStringList leftOut;
    const auto leaveOut = [&leftOut](const QJsonValue& element) {
        const QJsonValue name = element.toObject().value(NameKey);
        if (name.isString())
            leftOut << name.toString();
    };
    unsigned index = 0;
    {
        // The file's presets reach the session file together or not at all.
        const Kestrune::Common::ActionTransaction action(m_actionTransactions);
        for (; index < length; ++index, --notWalked) {
            const QJsonValue element = elements.at(static_cast<int>(index));
            const int stored = isPresetElement(element) ? importElement(element.toObject(), fileUrl) : PresetNotStored;
            if (stored == PresetLimitReached) {
                emit NotificationCenter::instance()->notifyMaxPresetCountReachedBulk(
                    maxPresetCount(), static_cast<quint16>(std::min<unsigned>(notWalked, 0xFFFF)));
                limitReached = true;
                break;
            }
            if (stored == PresetStored)
                ++taken;
            else if (leftOut.size() < ShownLeftOutNames)
                leaveOut(element);
            progress.informProgress(index);
        }
    }
    for (; index < length && leftOut.size() < ShownLeftOutNames; ++index)
        leaveOut(elements.at(static_cast<int>(index)));
    if (taken == length)
        return true;

    // Elements that are no presets, presets refused and those the limit stopped: the user
    // is told how many were taken and how many not, which a plain end would hide.
    if (taken == 0 && !limitReached) {
        const QString detail = QStringLiteral("none of its %1 presets can be imported").arg(length);
        qWarning().noquote() << "Unable to load file" << fileUrl << "to load presets -" << detail;
        if (notifier)
            notifier->error(FileProgressError::InvalidFileFormat, detail);
        return false;
    }
    QString detail = QStringLiteral("%1 of %2 presets imported, %3 left out%4")
                         .arg(taken)
                         .arg(length)
                         .arg(length - taken)
                         .arg(leftOutNames(leftOut, int(length - taken)));
    if (limitReached)
        detail += QStringLiteral(": the limit of %1 presets is reached").arg(maxPresetCount());
    qWarning().noquote() << "Not every preset of file" << fileUrl << "was loaded -" << detail;
    if (notifier)
        notifier->error(FileProgressError::PresetsLeftOut, detail);
    return taken > 0;
}

int PresetManager::importElement(const QJsonObject& preset, const QString& fileUrl)
{
    const QString name = preset.value(NameKey).toString();
    const int type = wholeNumber(preset.value(TypeKey));
    if (!isPresetType(type)) {
        qWarning().noquote() << "Preset" << name << "of" << fileUrl << "is not imported: its type" << type
                             << "is no preset type";
        return PresetNotStored;
    }
    QByteArray stored;
    if (!storesAndReadsBack(preset.value(DataKey).toObject(), stored)) {
        qWarning().noquote() << "Preset" << name << "of" << fileUrl
                             << "is not imported: its settings cannot be stored and read back";
        return PresetNotStored;
    }
    int creationScope = wholeNumber(preset.value(CreationScopeKey));
    if (!isCreationScope(creationScope)) {
        qWarning().noquote() << "Preset" << name << "of" << fileUrl << "has the creation scope" << creationScope
                             << "which is none; it is imported for the whole channel";
        creationScope = static_cast<int>(PresetCreationScope::ChannelScope);
    }
    return store(static_cast<PresetType>(type), static_cast<quint16>(wholeNumber(preset.value(SubTypeKey))),
                 static_cast<PresetCreationScope>(creationScope), name, preset.value(GroupKey).toString(),
                 preset.value(NotesKey).toString(), stored);
}

} // namespace Kestrune::Core
