#pragma once

#include "worksurface/components/ButtonType.h"

#include <QObject>

namespace Kestrune::Worksurface {

class IButton;

// What a binding holds of a button: its presses and releases.
class ButtonHandle : public QObject
{
    Q_OBJECT

public:
    explicit ButtonHandle(IButton* button);

    void release();
    bool isFor(ButtonType type, quint8 sectionIndex, quint8 index) const;
    // The button is going away: the handle forgets it without calling back.
    void detach() { m_button = nullptr; }

signals:
    void buttonPressed();
    void buttonReleased();

private:
    IButton* m_button;
};

} // namespace Kestrune::Worksurface
