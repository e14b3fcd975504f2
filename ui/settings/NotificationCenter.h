#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace Kestrune::UI {

class Notifications;

// The scene's one way to the notifications: the list the notification area shows, and the
// door through which views add their own messages.
class NotificationCenter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kestrune::UI::Notifications* notifications READ notifications CONSTANT)

public:
    NotificationCenter();
    ~NotificationCenter() override;

    Notifications* notifications() const;

    Q_INVOKABLE void addGeneralNotification(const QString& title, const QString& description, const QString& detail);

    // Called once by the QML engine, which keeps the object.
    static QObject* singletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

private:
    std::unique_ptr<Notifications> m_notifications;
};

} // namespace Kestrune::UI
