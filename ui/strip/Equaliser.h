#pragma once

#include "ui/io/AudioSource.h"
#include "ui/strip/EqualiserBands.h"
#include "ui/strip/Passband.h"

#include <QObject>

namespace KestruneCore {
class IEqualiser;
}

namespace UserInterface {

// A channel's parametric equaliser: its switch, recall safe, pass band, bands and the
// sender sockets of its output.
class Equaliser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::Passband* passBand READ passband CONSTANT)
    Q_PROPERTY(UserInterface::EqualiserBands* bands READ bands CONSTANT)
    Q_PROPERTY(UserInterface::AudioSource* outputSignals READ outputSignals CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    Equaliser(KestruneCore::IEqualiser* equaliser, Passband* passband, EqualiserBands* bands,
              AudioSource* outputSignals, QObject* parent = nullptr);

    virtual Passband* passband() const;
    virtual EqualiserBands* bands() const;
    AudioSource* outputSignals() const;
    virtual bool enabled() const;
    void setEnabled(bool enabled);
    bool safeEnabled() const;
    void enableSafe(bool enabled);

    // Flattens every band; shapes, band dynamics, the pass band and the switch stay.
    Q_INVOKABLE void reset();

signals:
    void enabledChanged();
    void safeEnabledChanged();

private:
    KestruneCore::IEqualiser* m_equaliser;
    Passband* m_passband;
    EqualiserBands* m_bands;
    AudioSource* m_outputSignals;
};

} // namespace UserInterface
