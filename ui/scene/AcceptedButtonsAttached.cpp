/*
 * Keeps no copy of the buttons: reads and writes go straight to the item found by casting the
 * parent. Attached to anything else, the pointer is null, so reads give 0 and writes end in a
 * warning.
 */
#include "ui/scene/AcceptedButtonsAttached.h"

#include <QQuickItem>

AcceptedButtonsAttached::AcceptedButtonsAttached(QObject* parent)
    : QObject(parent)
    , m_item(qobject_cast<QQuickItem*>(parent))
{
}

AcceptedButtonsAttached* AcceptedButtonsAttached::qmlAttachedProperties(QObject* object)
{
    return new AcceptedButtonsAttached(object);
}

int AcceptedButtonsAttached::buttons() const
{
    return m_item ? static_cast<int>(m_item->acceptedMouseButtons()) : 0;
}

void AcceptedButtonsAttached::setButtons(int buttons)
{
    if (!m_item) {
        qWarning().noquote() << "AcceptedButtons: only an item takes mouse buttons";
        return;
    }
    const Qt::MouseButtons taken(buttons);
    if (m_item->acceptedMouseButtons() == taken)
        return;
    m_item->setAcceptedMouseButtons(taken);
    emit buttonsChanged();
}
