/*
 * Holds one message: the constructor fills in its type and texts, the getters return them, and
 * acknowledge is the one method that changes state.
 */
#include "ui/settings/Notification.h"

namespace Kestrune::UI {

Notification::Notification(Type type, const QString& title, const QString& description, const QString& detail,
                           QObject* parent)
    : QObject(parent)
    , m_type(type)
    , m_title(title)
    , m_description(description)
    , m_detail(detail)
{
}

Notification::Type Notification::type() const
{
    return m_type;
}

QString Notification::title() const
{
    return m_title;
}

QString Notification::description() const
{
    return m_description;
}

QString Notification::detail() const
{
    return m_detail;
}

bool Notification::acknowledged() const
{
    return m_acknowledged;
}

void Notification::acknowledge()
{
    // Set before the signal, so that a view reading the flag in its handler sees true.
    m_acknowledged = true;
    emit acknowledgedChanged();
}

} // namespace Kestrune::UI
