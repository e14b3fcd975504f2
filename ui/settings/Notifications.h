/*
 * Declares a bounded list model that is filled by slots listening to the core and by general
 * messages from the scene. Views get the entries through a single role and follow the row signals
 * of the base class, while the two signals here serve a counter and a reaction to new entries.
 * Every entry passes through one private method, which keeps the order and the limit.
 */
#pragma once

#include "core/console/RazidUsbLogWriteResult.h"
#include "ui/settings/Notification.h"

#include <QAbstractListModel>
#include <QPointer>

#include <deque>
#include <memory>

namespace Kestrune::UI {

class IConsoleSettings;

// The newest notifications, newest first: the core's notices turned into texts for the user,
// and the general ones the scene adds. Lives in the GUI thread; notices raised in other
// threads arrive queued.
class Notifications : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int activeNotificationCount READ activeNotificationCount NOTIFY activeNotificationCountChanged)

public:
    // Acknowledged entries count towards this limit too, as acknowledging does not remove them.
    static constexpr int MaxNotifications = 20;
    // The only role that data() answers; others, Qt::DisplayRole included, give an empty value.
    static constexpr int NotificationRole = Qt::UserRole + 1;

    // Looks the settings up once, so they must be resolvable before the model is made; ones
    // offered later go unnoticed.
    Notifications();
    ~Notifications() override;

    int activeNotificationCount() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // Means that the count should be read again, not that it surely differs.
    void activeNotificationCountChanged();
    // Comes last in an addition, when the new entry is already at row 0.
    void notificationAdded();

public slots:
    // As public slots these two can be called from QML without Q_INVOKABLE.
    void acknowledgeAllNotifications();
    void addGeneralNotification(const QString& title, const QString& description, const QString& detail);

private slots:
    void onNotifyTivaUpdateStarted(unsigned char slot_number);
    void onNotifyTivaUpdateFinished(unsigned char slot_number, bool was_success);
    void onNotifyTivaUpdateRefused(unsigned char slot_number, const QString& file, const QString& reason);
    void onNotifyFpgaUpdateStarted(unsigned char slot_number);
    void onNotifyFpgaUpdateFinished(unsigned char slot_number, bool was_success);
    void onNotifyFpgaUpdateRefused(unsigned char slot_number, const QString& file, const QString& reason);
    void onNotifyRackUpdateRequired(unsigned char slot_number, unsigned int current_version,
                                    unsigned int target_version);
    void onNotifyRackUpdateStarted(unsigned char slot_number);
    void onNotifyRackUpdateFinished(unsigned char slot_number, bool was_success);
    void onNotifyRazidUsbLogWriteResult(unsigned char slot_number, Kestrune::Core::RazidUsbLogWriteResult result);
    void onNotifySampleRateFluctuation(float sample_rate);
    void onNotifyPresetMaxCountBulkReached(unsigned short max_number, unsigned short uncreated);
    void onNotifyPresetMaxCountReached(unsigned short max_number);

private:
    void addNotification(Notification::Type type, const QString& title, const QString& description,
                         const QString& detail = QString());

    // Front is row 0. The pointers carry a deleter that defers the deletion to the event loop.
    std::deque<std::shared_ptr<Notification>> m_notifications;
    // Owned by the composition root; null when it offered none.
    QPointer<IConsoleSettings> m_settings;
};

} // namespace Kestrune::UI
