#pragma once

#include <QColor>
#include <QObject>
#include <QtGlobal>

namespace UserInterface {

// A gang as the scene's gang editors see it: a handle on a core gang that may already have
// gone, to which interface items are added and from which they are removed.
class IGang : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IGang() override = default;

    // 0 once the gang no longer exists.
    Q_INVOKABLE virtual qulonglong id() const = 0;
    // Transparent once the gang no longer exists.
    Q_INVOKABLE virtual QColor gangColor() const = 0;
    // Items of the other kind give false and change nothing.
    Q_INVOKABLE virtual bool add(QObject* item) = 0;
    Q_INVOKABLE virtual bool remove(QObject* item) = 0;
    Q_INVOKABLE virtual bool contains(QObject* item) const = 0;
    // Two handles are equal when they name the same gang.
    virtual bool operator==(const IGang& other) const = 0;
};

} // namespace UserInterface
