/*
 * Owns one list of notifications, lends it to the scene and passes new messages on to it.
 */
#include "ui/settings/NotificationCenter.h"

#include "ui/settings/Notifications.h"

#include <QQmlEngine>

namespace Kestrune::UI {

NotificationCenter::NotificationCenter()
    : m_notifications(std::make_unique<Notifications>())
{
    // The list has no parent; the scene must never take it for its own.
    QQmlEngine::setObjectOwnership(m_notifications.get(), QQmlEngine::CppOwnership);
}

// Defined where Notifications is a complete type, which unique_ptr needs in order to delete it.
NotificationCenter::~NotificationCenter() = default;

Notifications* NotificationCenter::notifications() const
{
    return m_notifications.get();
}

void NotificationCenter::addGeneralNotification(const QString& title, const QString& description,
                                                const QString& detail)
{
    m_notifications->addGeneralNotification(title, description, detail);
}

QObject* NotificationCenter::singletonProvider(QQmlEngine*, QJSEngine*)
{
    // Each call makes a new centre with its own list, so messages added to one do not show in
    // another.
    return new NotificationCenter;
}

} // namespace Kestrune::UI
