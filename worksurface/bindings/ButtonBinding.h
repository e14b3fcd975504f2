/*
 * Offers one hardware button to a scene as press and release signals, chosen by a type property.
 * The binding keeps only a weak handle, so it doesn't extend the button handle's life.
 */
#pragma once

#include "worksurface/bindings/BindingBase.h"

namespace Kestrune::Worksurface {

class ButtonHandle;

// Turns the presses of one hardware button into signals of the scene.
class ButtonBinding : public BindingBase
{
    Q_OBJECT
    Q_PROPERTY(ButtonType type READ type WRITE setType NOTIFY typeChanged)

public:
    enum ButtonType
    {
        None = 0,
        Mute = 1,
        Solo = 2,
        MasterMute = 3,
        MasterSolo = 4,
        NextSnapsthot = 5,
        PreviousSnapshot = 6,
        LayerUp = 7,
        LayerDown = 8,
        Spillset = 9,
        Overview = 10,
        UnderscreenRotary = 11,
        SideRotary = 12,
    };
    // Q_ENUM makes these names usable in QML as spelled, so renaming one, NextSnapsthot included,
    // breaks scenes that use it.
    Q_ENUM(ButtonType)

    explicit ButtonBinding(QObject* parent = nullptr);
    ~ButtonBinding() override;

    ButtonType type() const { return m_type; }
    // Takes effect at the next re-resolution.
    void setType(ButtonType type);

signals:
    void typeChanged();
    void buttonPressed();
    void buttonReleased();

protected:
    void updateBinding() override;

private:
    ButtonType m_type = None;
    std::weak_ptr<ButtonHandle> m_handle;
};

} // namespace Kestrune::Worksurface
