#pragma once

#include "worksurface/components/RotaryType.h"

#include <QColor>
#include <QObject>

namespace Kestrune::Worksurface {

class IRotary;

// What a binding holds of a rotary: its steps, touches and presses, and its ring.
class RotaryHandle : public QObject
{
    Q_OBJECT

public:
    explicit RotaryHandle(IRotary* rotary);

    void release();
    bool isFor(RotaryType type, quint8 sectionIndex, quint8 index) const;
    bool touched() const;
    bool pressed() const;
    QColor color() const;
    void sendColor(const QColor& color);
    bool flashEnabled() const;
    void setFlashEnabled(bool enabled);
    quint32 flashInterval() const;
    void setFlashInterval(quint32 intervalMs);
    // The rotary is going away: the handle forgets it without calling back.
    void detach() { m_rotary = nullptr; }

signals:
    void rotaryRotated(qint8 value);
    void rotaryTouched();
    void rotaryPressed();

private:
    IRotary* m_rotary;
};

} // namespace Kestrune::Worksurface
