#pragma once

#include <QObject>
#include <QtQml>

class QQuickItem;

// The "AcceptedButtons" attached type: sets which mouse buttons its item takes. A list with a
// press delay holds a press back from its rows and hands it on when the button is let go
// early, but only a release of a button the list itself takes reaches it: without this, a
// right click let go within the delay is lost.
class AcceptedButtonsAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int buttons READ buttons WRITE setButtons NOTIFY buttonsChanged)

public:
    explicit AcceptedButtonsAttached(QObject* parent = nullptr);

    static AcceptedButtonsAttached* qmlAttachedProperties(QObject* object);

    // The buttons the item takes (Qt.LeftButton | Qt.RightButton, ...); 0 when it is no item.
    int buttons() const;
    void setButtons(int buttons);

signals:
    void buttonsChanged();

private:
    QQuickItem* m_item;
};

QML_DECLARE_TYPEINFO(AcceptedButtonsAttached, QML_HAS_ATTACHED_PROPERTIES)
