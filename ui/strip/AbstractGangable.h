#pragma once

#include <QColor>
#include <QtGlobal>

namespace UserInterface {

class IGang;

// A facade whose object can belong to a gang: it shows the gang and hands out interface gangs.
class AbstractGangable
{
public:
    virtual ~AbstractGangable() = default;

    virtual bool belongsToGang() const = 0;
    // Transparent without a gang.
    virtual QColor gangColor() const = 0;
    // 0 without a gang.
    virtual quint64 gangId() const = 0;
    // A new parentless gang object on every call, owned by the caller; null without a gang.
    virtual IGang* currentGang() const = 0;
    virtual bool assignToGang(IGang* gang) = 0;
    virtual bool removeFromGang() = 0;
};

} // namespace UserInterface
