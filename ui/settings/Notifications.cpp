/*
 * Receives the core's notices as Qt signals and turns them into titled texts for the user, kept as
 * a list model whose row 0 is the newest entry. The constructor makes the connections; the slots
 * behind them choose a severity and compose the texts, then hand over to addNotification, as does
 * the public door for general messages. That method alone grows and trims the deque, tells the
 * views about the rows and then emits the signals. The number of open entries is not stored but
 * counted from the same deque when asked for.
 */
#include "ui/settings/Notifications.h"

#include "core/console/NotificationCenter.h"
#include "ui/SingletonResolver.h"
#include "ui/settings/ConsoleSettingsBase.h"

#include <QFileInfo>

#include <algorithm>

namespace Kestrune::UI {

namespace {

// The windows of a healthy engine clock at 48 kHz and at 96 kHz; a rate below the split is
// judged against the first.
constexpr float LowestGood48k = 47950.0f;
// The comparisons against the window edges are strict, so a rate of exactly 48050 still counts as
// inside the window.
constexpr float HighestGood48k = 48050.0f;
// Halfway between 48000 and 96000, so a rate is judged against the nearer of the two windows.
constexpr float RateWindowSplit = 72000.0f;
constexpr float LowestGood96k = 95900.0f;
constexpr float HighestGood96k = 96100.0f;

// The slots append a line break and DoNotPowerOff to this text, so the power warning stands on a
// line of its own.
const QString CardUpdateStarted = QStringLiteral("Connected EXO card is being updated - please wait... ");
const QString RackUpdateStarted = QStringLiteral("Racks connected with V2424 are being updated - please wait... ");
const QString DoNotPowerOff = QStringLiteral("Do not power off the console or racks during this process");
const QString RackUpdateFinished =
    QStringLiteral("Rack update finished. If more racks are connected please wait for them all to be updated...");
const QString RacksOneAtATimeStart = QStringLiteral(
    "If multiple racks are connected they will be updated one at a time so please wait for all racks to complete the update. ");
// Begins with a full stop because it continues straight after the quoted menu name in
// rackUpdateDisabled().
const QString RackUpdateDisabledEnd =
    QStringLiteral(". NOTE: Rack needs to be reconnected or console restarted after the setting has been changed.");
const QString AutomaticRackUpdate = QStringLiteral("\"Automatic rack update on discovery\"");
const QString PreferencesMenu = QStringLiteral("\"Preferences\"");

// Composes the detail shown when a rack needs an update that will not start by itself. The
// setting's name appears twice, first as the cause and then as what the user can change.
QString rackUpdateDisabled()
{
    return QStringLiteral("The rack requires update but the ") + AutomaticRackUpdate + QStringLiteral(" is disabled. ") +
           AutomaticRackUpdate + QStringLiteral(" can be enabled in the console ") + PreferencesMenu +
           RackUpdateDisabledEnd;
}

// Composes the detail shared by the started and the finished notice of a rack update: the wait for
// further racks, then where the automatic update can be switched off.
QString racksOneAtATime()
{
    return RacksOneAtATimeStart + AutomaticRackUpdate + QStringLiteral(" can be disabled in the console ") + PreferencesMenu;
}

// The text must hold the marker %1 and be Latin-1. The cast makes the slot print as a number, not
// as a character: slot 2 turns "EXO %1: CPU update started" into "EXO 2: CPU update started".
QString cardTitle(const char* text, unsigned char slotNumber)
{
    return QString::fromLatin1(text).arg(static_cast<int>(slotNumber));
}

// Picks the phrase that completes "Sample rate is ...". For example 44100 gives "below 47950Hz",
// 60000 "above 48050Hz", 88200 "below 95900Hz" and 97000 "above 96100Hz".
QString sampleRateWording(float rate)
{
    if (rate < LowestGood48k)
        return QStringLiteral("below 47950Hz");
    // The split bounds this test from above; without it a good 96000 would be reported as above
    // 48050Hz.
    if (rate > HighestGood48k && rate < RateWindowSplit)
        return QStringLiteral("above 48050Hz");
    // Strict on the split as well, so exactly 72000 matches neither neighbour and falls through to
    // the last wording. Not-a-number fails all four tests and ends there too.
    if (rate < LowestGood96k && rate > RateWindowSplit)
        return QStringLiteral("below 95900Hz");
    if (rate > HighestGood96k)
        return QStringLiteral("above 96100Hz");
    // Inside a window, exactly on the split, or no number at all.
    return QStringLiteral("acting strange");
}

// Names the firmware file the user chose and why it cannot be written, as the log has it.
QString refusedFile(const QString& file, const QString& reason)
{
    // Only the file name is shown, without its directory. Both texts go in through one arg call,
    // which replaces the markers in a single pass, so a file name that itself contains "%2" is
    // left as it is.
    QString text = QStringLiteral("The file \"%1\" cannot be used: %2").arg(QFileInfo(file).fileName(), reason);
    // The reason may or may not end its own sentence; this gives exactly one full stop to a reason
    // without one and adds none to a reason that has it.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// Asks for the interface first and falls back to the base class registered under its own type. The
// result can be null, and the one user of the settings, onNotifyRackUpdateRequired, allows for
// that.
IConsoleSettings* resolveSettings()
{
    auto& root = SingletonResolver::instance();
    if (IConsoleSettings* settings = root.resolve<IConsoleSettings>())
        return settings;
    return root.resolve<ConsoleSettingsBase>();
}

} // namespace

// The settings are resolved in the initialiser list, before the first connection exists, so no
// slot can run without that lookup having been made.
Notifications::Notifications()
    : m_settings(resolveSettings())
{
    using Kestrune::Core::NotificationCenter;
    // The name means the core's class here, not the UI class of the same name. No connection type
    // is given below, so Qt decides at each emission: a direct call in this object's thread, a
    // queued one from any other. The connections end with this object.
    NotificationCenter* center = NotificationCenter::instance();
    connect(center, &NotificationCenter::notifyTivaUpdateStarted, this, &Notifications::onNotifyTivaUpdateStarted);
    connect(center, &NotificationCenter::notifyTivaUpdateFinished, this, &Notifications::onNotifyTivaUpdateFinished);
    connect(center, &NotificationCenter::notifyTivaUpdateRefused, this, &Notifications::onNotifyTivaUpdateRefused);
    connect(center, &NotificationCenter::notifyFpgaUpdateStarted, this, &Notifications::onNotifyFpgaUpdateStarted);
    connect(center, &NotificationCenter::notifyFpgaUpdateFinished, this, &Notifications::onNotifyFpgaUpdateFinished);
    connect(center, &NotificationCenter::notifyFpgaUpdateRefused, this, &Notifications::onNotifyFpgaUpdateRefused);
    connect(center, &NotificationCenter::notifyRackUpdateRequired, this, &Notifications::onNotifyRackUpdateRequired);
    connect(center, &NotificationCenter::notifyRackUpdateStarted, this, &Notifications::onNotifyRackUpdateStarted);
    connect(center, &NotificationCenter::notifyRackUpdateFinished, this, &Notifications::onNotifyRackUpdateFinished);
    connect(center, &NotificationCenter::notifyRazidUsbLogWriteResult, this,
            &Notifications::onNotifyRazidUsbLogWriteResult);
    connect(center, &NotificationCenter::notifySampleRateFluctuation, this,
            &Notifications::onNotifySampleRateFluctuation);
    // The bulk notice has a slot of its own because it also carries how many presets were not
    // created.
    connect(center, &NotificationCenter::notifyMaxPresetCountReachedBulk, this,
            &Notifications::onNotifyPresetMaxCountBulkReached);
    connect(center, &NotificationCenter::notifyMaxPresetCountReached, this,
            &Notifications::onNotifyPresetMaxCountReached);
}

// Entries that only the deque still holds pass through the deleter given in addNotification, so
// they too are released with deleteLater.
Notifications::~Notifications() = default;

// Counts afresh on each call. With at most MaxNotifications entries this is cheap, and there is no
// separate counter to keep in step with acknowledging and trimming.
int Notifications::activeNotificationCount() const
{
    return static_cast<int>(std::count_if(m_notifications.begin(), m_notifications.end(),
                                          [](const auto& notification) { return !notification->acknowledged(); }));
}

int Notifications::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is one of the rows, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_notifications.size());
}

QVariant Notifications::data(const QModelIndex& index, int role) const
{
    // Turns away other roles and indexes that belong to another model. The row is tested for being
    // negative before the cast below, which would turn -1 into a huge position.
    if (role != NotificationRole || index.model() != this || index.column() != 0 || index.row() < 0 ||
        index.row() >= rowCount())
        return QVariant();
    // The view gets a plain pointer while the deque keeps the ownership, so the pointer does not
    // keep a trimmed entry alive beyond its deferred deletion.
    return QVariant::fromValue(m_notifications[static_cast<std::size_t>(index.row())].get());
}

QHash<int, QByteArray> Notifications::roleNames() const
{
    // Delegates in QML reach the entry under this name; changing it breaks their bindings without
    // a compile error.
    return {{NotificationRole, QByteArrayLiteral("notification")}};
}

void Notifications::acknowledgeAllNotifications()
{
    // The count signal is not emitted here; it follows from the connection that addNotification
    // makes for each entry.
    for (const auto& notification : m_notifications)
        notification->acknowledge();
}

void Notifications::addGeneralNotification(const QString& title, const QString& description, const QString& detail)
{
    // Messages added by the scene are of type Info; a caller cannot choose a severity.
    addNotification(Notification::Type::Info, title, description, detail);
}

// The single path into the list. The order matters: connect the entry, insert it, trim the tail,
// and only then tell listeners, who thus find the list in its final state.
void Notifications::addNotification(Notification::Type type, const QString& title, const QString& description,
                                    const QString& detail)
{
    // A view may still hold a dropped notification while the removal is delivered, so it
    // goes at the next turn of the event loop.
    std::shared_ptr<Notification> notification(new Notification(type, title, description, detail, this),
                                               [](Notification* dropped) { dropped->deleteLater(); });
    // Signal to signal: acknowledging an entry makes readers count again. It is connected before
    // the pointer is moved into the deque, as the local one is empty afterwards.
    connect(notification.get(), &Notification::acknowledgedChanged, this,
            &Notifications::activeNotificationCountChanged);

    // The model contract wants the change itself between the begin and end calls. The new entry
    // takes row 0 and the others move down by one.
    beginInsertRows(QModelIndex(), 0, 0);
    m_notifications.push_front(std::move(notification));
    endInsertRows();

    // Runs after the insertion, so a full list briefly has 21 rows: with 21 above the limit of 20,
    // row 20, the oldest, is removed whether it was acknowledged or not.
    while (m_notifications.size() > static_cast<std::size_t>(MaxNotifications)) {
        const int last = static_cast<int>(m_notifications.size()) - 1;
        beginRemoveRows(QModelIndex(), last, last);
        m_notifications.pop_back();
        endRemoveRows();
    }

    // Emitted even when the number stays the same, as when a new open entry pushes out an old open
    // one.
    emit activeNotificationCountChanged();
    emit notificationAdded();
}

void Notifications::onNotifyTivaUpdateStarted(unsigned char slot_number)
{
    addNotification(Notification::Type::Warning, cardTitle("EXO %1: CPU update started", slot_number),
                    CardUpdateStarted + '\n' + DoNotPowerOff);
}

// Adds a second entry for the outcome; the "started" entry stays in the list until it is trimmed.
void Notifications::onNotifyTivaUpdateFinished(unsigned char slot_number, bool was_success)
{
    if (was_success)
        addNotification(Notification::Type::Info, cardTitle("EXO %1: CPU update finished", slot_number),
                        QStringLiteral("EXO card was successfully updated to a new CPU version"));
    else
        addNotification(Notification::Type::Error, cardTitle("EXO %1: CPU update failed", slot_number),
                        QStringLiteral("EXO card could not be updated to a new CPU version. Please try again."));
}

// Uses the same title as a failed update, but the description names the file and the reason in
// place of the advice to try again.
void Notifications::onNotifyTivaUpdateRefused(unsigned char slot_number, const QString& file, const QString& reason)
{
    addNotification(Notification::Type::Error, cardTitle("EXO %1: CPU update failed", slot_number),
                    QStringLiteral("EXO card could not be updated to a new CPU version. ") + refusedFile(file, reason));
}

void Notifications::onNotifyFpgaUpdateStarted(unsigned char slot_number)
{
    addNotification(Notification::Type::Warning, cardTitle("EXO %1: FPGA update started", slot_number),
                    CardUpdateStarted + '\n' + DoNotPowerOff);
}

void Notifications::onNotifyFpgaUpdateFinished(unsigned char slot_number, bool was_success)
{
    if (was_success)
        addNotification(Notification::Type::Info, cardTitle("EXO %1: FPGA update finished", slot_number),
                        QStringLiteral("EXO card was successfully updated to a new FPGA version"));
    else
        addNotification(Notification::Type::Error, cardTitle("EXO %1: FPGA update failed", slot_number),
                        QStringLiteral("EXO card could not be updated to a new FPGA version. Please try again."));
}

void Notifications::onNotifyFpgaUpdateRefused(unsigned char slot_number, const QString& file, const QString& reason)
{
    addNotification(Notification::Type::Error, cardTitle("EXO %1: FPGA update failed", slot_number),
                    QStringLiteral("EXO card could not be updated to a new FPGA version. ") + refusedFile(file, reason));
}

// Says nothing when automatic rack updates are on. The setting is read at each notice, so a change
// counts from the next one. The pointer also turns null if the settings object is destroyed, and
// the notice is then shown.
void Notifications::onNotifyRackUpdateRequired(unsigned char slot_number, unsigned int current_version,
                                               unsigned int target_version)
{
    // Without the settings the user is still told: better a notice too many than a rack left
    // on old firmware without a word.
    if (m_settings && m_settings->automaticV2424RackUpdate())
        return;
    // Each arg call fills the lowest marker left, so the current version must come first: 3 and 5
    // read "from version 3 to version 5".
    addNotification(Notification::Type::Warning, cardTitle("EXO %1: V2424 rack update required", slot_number),
                    QStringLiteral("The connected rack requires update from version %1 to version %2")
                        .arg(current_version)
                        .arg(target_version),
                    rackUpdateDisabled());
}

void Notifications::onNotifyRackUpdateStarted(unsigned char slot_number)
{
    addNotification(Notification::Type::Warning, cardTitle("EXO %1: V2424 rack update started", slot_number),
                    RackUpdateStarted + '\n' + DoNotPowerOff, racksOneAtATime());
}

// A finished rack may not be the last one, so success repeats the one-at-a-time detail; a failure
// leaves the detail empty.
void Notifications::onNotifyRackUpdateFinished(unsigned char slot_number, bool was_success)
{
    if (was_success)
        addNotification(Notification::Type::Info, cardTitle("EXO %1: V2424 rack update finished", slot_number),
                        RackUpdateFinished, racksOneAtATime());
    else
        addNotification(Notification::Type::Error, cardTitle("EXO %1: V2424 rack update failed", slot_number),
                        QStringLiteral("V2424 rack could not be updated to a new version. Please try again."));
}

void Notifications::onNotifyRazidUsbLogWriteResult(unsigned char slot_number,
                                                   Kestrune::Core::RazidUsbLogWriteResult result)
{
    using Result = Kestrune::Core::RazidUsbLogWriteResult;
    const char* const notWritten = "EXO %1: RAZID Log not written";
    // Each known result returns from its case. There is no default, so the compiler can point out
    // an enumerator added later, and an unknown value leaves the switch without adding an entry.
    switch (result) {
    case Result::Written:
        addNotification(Notification::Type::Info, cardTitle("EXO %1: RAZID Log written", slot_number),
                        QStringLiteral("RAZID log was written to the connected USB key."));
        return;
    case Result::NoUsbKey:
        addNotification(Notification::Type::Error, cardTitle(notWritten, slot_number),
                        QStringLiteral("RAZID log was not written as there is no USB key connected."));
        return;
    case Result::NotEnoughSpace:
        addNotification(Notification::Type::Error, cardTitle(notWritten, slot_number),
                        QStringLiteral(
                            "RAZID log was not written as the connected USB key does not have enough space."));
        return;
    case Result::OtherError:
        addNotification(Notification::Type::Error, cardTitle(notWritten, slot_number),
                        QStringLiteral("RAZID log was not written as there was unknown error."));
        return;
    }
    // A result this program does not know tells the user nothing useful.
}

// The measured rate only selects the wording; the number itself is not shown.
void Notifications::onNotifySampleRateFluctuation(float sample_rate)
{
    addNotification(Notification::Type::Warning, QStringLiteral("Sample rate fluctuation"),
                    QStringLiteral("Sample rate is %1. Please check your audio sync setup.")
                        .arg(sampleRateWording(sample_rate)));
}

void Notifications::onNotifyPresetMaxCountBulkReached(unsigned short max_number, unsigned short uncreated)
{
    // The signal brings the limit first but the sentence ends with it, so the arguments are
    // swapped here: a limit of 10 with 3 left over reads "Unable to create 3 presets. Limit of 10
    // presets reached." Both 0 and 1 take the singular.
    addNotification(Notification::Type::Error, QStringLiteral("Max preset count reached"),
                    QStringLiteral("Unable to create %1 %2. Limit of %3 presets reached.")
                        .arg(uncreated)
                        .arg(uncreated < 2 ? QStringLiteral("preset") : QStringLiteral("presets"))
                        .arg(max_number));
}

void Notifications::onNotifyPresetMaxCountReached(unsigned short max_number)
{
    // The lone marker is %2, which works because arg fills the lowest-numbered marker present,
    // whatever its number.
    addNotification(Notification::Type::Error, QStringLiteral("Max preset count reached"),
                    QStringLiteral("Unable to create preset. Limit of %2 presets reached.").arg(max_number));
}

} // namespace Kestrune::UI
