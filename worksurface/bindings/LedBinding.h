/*
 * Gives a scene one button LED with on state, brightness and a flash group. The type, together
 * with the section and element from the base, selects the LED; the values are kept here and sent
 * whenever a handle is held.
 */
#pragma once

#include "worksurface/bindings/BindingBase.h"
#include "worksurface/bindings/FlashInfo.h"

namespace Kestrune::Worksurface {

class LedHandle;

// Switches, dims and flashes one button LED.
class LedBinding : public BindingBase
{
    Q_OBJECT
    Q_PROPERTY(LedType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool on READ on WRITE setOn NOTIFY onChanged)
    Q_PROPERTY(int brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)
    Q_PROPERTY(Kestrune::Worksurface::FlashInfo* flash READ flash CONSTANT)

public:
    // The numbers must match the surface's own LedType, because the implementation casts between
    // them. QML uses the names as spelled, NextSnapsthotButton included.
    enum LedType
    {
        None = 0,
        MuteButton = 1,
        SoloButton = 2,
        MasterMuteButton = 3,
        MasterSoloButton = 4,
        NextSnapsthotButton = 5,
        PreviousSnapshotButton = 6,
        LayerUpButton = 7,
        LayerDownButton = 8,
        SpillsetButton = 9,
        OverviewButton = 10,
    };
    Q_ENUM(LedType)

    explicit LedBinding(QObject* parent = nullptr);
    ~LedBinding() override;

    LedType type() const { return m_type; }
    // Resolves again at once.
    void setType(LedType type);
    bool on() const { return m_on; }
    void setOn(bool on);
    int brightness() const { return m_brightness; }
    // Taken within 0..255.
    void setBrightness(int brightness);
    FlashInfo* flash() const { return m_flash; }

signals:
    void typeChanged();
    void onChanged();
    void brightnessChanged();

protected:
    void updateBinding() override;

private slots:
    void sendLedFlashEnabled();
    void sendLedFlashInterval();

private:
    void sendState(LedHandle& handle);

    LedType m_type = None;
    bool m_on = false;
    // Starts at full, so an LED that is only switched on is visible without setting a brightness.
    int m_brightness = 255;
    FlashInfo* m_flash;
    // Weak, so it can expire at any time; lock it and test the result before use.
    std::weak_ptr<LedHandle> m_handle;
};

} // namespace Kestrune::Worksurface
