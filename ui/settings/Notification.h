#pragma once

#include <QObject>
#include <QString>

namespace Kestrune::UI {

// One message put in front of the user. Its texts are fixed; the user can only acknowledge
// it, which cannot be undone.
class Notification : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Type type READ type CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString detail READ detail CONSTANT)
    Q_PROPERTY(bool acknowledged READ acknowledged NOTIFY acknowledgedChanged)

public:
    enum class Type
    {
        Info = 0,
        Warning = 1,
        Error = 2,
    };
    Q_ENUM(Type)

    Notification(Type type, const QString& title, const QString& description, const QString& detail,
                 QObject* parent);

    Type type() const;
    QString title() const;
    QString description() const;
    QString detail() const;
    bool acknowledged() const;

    // Signals also when the notification was acknowledged before, so that every view
    // showing it settles again.
    Q_INVOKABLE void acknowledge();

signals:
    void acknowledgedChanged();

private:
    Type m_type;
    QString m_title;
    QString m_description;
    QString m_detail;
    bool m_acknowledged = false;
};

} // namespace Kestrune::UI
