#pragma once

#include <QObject>
#include <QString>

namespace Kestrune {
namespace Core {

// What the port of an expansion slot needs to know of the card in the slot. The card
// control keeps this state in the engine thread and announces changes by signal.
class ExoCard : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ExoCard() override = default;

    // The card library's type code of the card now in the slot: 0 none, 32 the V2424
    // card, 33 the automixer card.
    virtual quint8 connectedCard() const = 0;
    // A card is present in the slot.
    bool connected() const { return connectedCard() != 0; }
    // A stage rack is connected to the card.
    virtual bool rackConnected() const = 0;
    // Writes one line to the slot's card log at the card library's level code (3 a
    // warning); the card's logger decides whether that level is shown.
    virtual void log(quint32 level, const QString& line) const = 0;

signals:
    void connectedCardChanged();
};

} // namespace Core
} // namespace Kestrune
