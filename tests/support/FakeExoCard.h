#pragma once

#include "core/io/ExoCard.h"

#include <QList>
#include <QPair>
#include <QString>

// The card state of a slot whose card type and rack the test sets; it keeps every log
// line with its level.
class FakeExoCard : public Kestrune::Core::ExoCard
{
public:
    quint8 connectedCard() const override { return cardType; }
    bool rackConnected() const override { return rack; }
    void log(quint32 level, const QString& line) const override { lines << qMakePair(level, line); }

    // As the card control does when the library reports another card.
    void changeConnectedCard(quint8 type)
    {
        cardType = type;
        emit connectedCardChanged();
    }

    quint8 cardType = 0;
    bool rack = false;
    mutable QList<QPair<quint32, QString>> lines;
};
