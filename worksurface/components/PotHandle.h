#pragma once

#include "worksurface/components/PotType.h"

#include <QColor>
#include <QObject>

namespace Kestrune::Worksurface {

class IPot;

// What a binding holds of a pot: its position and its LED colour.
class PotHandle : public QObject
{
    Q_OBJECT

public:
    explicit PotHandle(IPot* pot);

    void release();
    // The pot carries no index: only its type and section tell it.
    bool isForPot(PotType type, quint8 sectionIndex, quint8 index = 0) const;
    quint16 potPosition() const;
    void sendPotColor(const QColor& color);
    // The pot is going away: the handle forgets it without calling back.
    void detach() { m_pot = nullptr; }

signals:
    void potValueChanged(quint16 value);

private:
    IPot* m_pot;
};

} // namespace Kestrune::Worksurface
