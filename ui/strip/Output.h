/*
 * Declares the facade over a core output, with properties for the scene to bind to. Values that
 * can change have a notify signal; the attached facades are constant.
 */
#pragma once

#include "ui/io/AudioSource.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/strip/Pan.h"
#include "ui/strip/StereoMeter.h"

#include <QObject>

namespace KestruneCore {
class IOutput;
}

namespace UserInterface {

// The end of a channel strip: output trim and tap point, with the panner, the output
// sockets and the output meter made beside it.
class Output : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float trim READ trim WRITE setTrim NOTIFY trimChanged)
    Q_PROPERTY(KestruneTypes::SendPosition position READ outputPosition WRITE setOutputPosition NOTIFY outputPositionChanged)
    Q_PROPERTY(UserInterface::Pan* pan READ pan CONSTANT)
    Q_PROPERTY(UserInterface::AudioSource* audioSource READ audioSource CONSTANT)
    Q_PROPERTY(UserInterface::StereoMeter* meter READ meter CONSTANT)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    // None of the pointers is deleted here. The meter may be null, since OutputFactory passes on
    // the result of a cast.
    Output(KestruneCore::IOutput* output, Pan* pan, AudioSource* audioSource, StereoMeter* meter,
           QObject* parent = nullptr);

    float trim() const;
    void setTrim(float trim);
    KestruneTypes::SendPosition outputPosition() const;
    void setOutputPosition(KestruneTypes::SendPosition position);
    Pan* pan() const;
    AudioSource* audioSource() const;
    StereoMeter* meter() const;
    bool safeEnabled() const;
    void enableSafe(bool enabled);

signals:
    // Emitted when the core output reports a change: OutputFactory links the core's signals to
    // these, so an Output built without it stays silent.
    void trimChanged();
    void outputPositionChanged();
    void safeEnabledChanged();

private:
    // Must outlive this object, because the trim, position and safe methods use it unchecked.
    KestruneCore::IOutput* m_output;
    Pan* m_pan;
    AudioSource* m_audioSource;
    StereoMeter* m_meter;
};

} // namespace UserInterface
