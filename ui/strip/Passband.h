/*
 * Presents one core passband to the scene as properties for the two filters, the band between them
 * and the safe flag. The band can be set through its two edges or through its centre and width.
 * PassbandFactory connects the core's change signals to the signals declared here, and those make
 * property bindings read their getters again.
 */
#pragma once

#include <QObject>

namespace KestruneCore {
class IPassband;
}

namespace UserInterface {

// A high-pass and low-pass filter pair, also seen as a centre frequency and a width. The
// EQ graph calls the accessors directly.
class Passband : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool highPassEnabled READ highPassFilterEnabled WRITE setHighPassFilterEnabled NOTIFY highPassEnabledChanged)
    Q_PROPERTY(bool lowPassEnabled READ lowPassFilterEnabled WRITE setLowPassFilterEnabled NOTIFY lowPassEnabledChanged)
    Q_PROPERTY(float highPassFrequency READ highPassFilterFrequency WRITE setHighPassFilterFrequency NOTIFY highPassFrequencyChanged)
    Q_PROPERTY(float lowPassFrequency READ lowPassFilterFrequency WRITE setLowPassFilterFrequency NOTIFY lowPassFrequencyChanged)
    Q_PROPERTY(float center READ centerFrequency WRITE setCenterFrequency NOTIFY boundaryChanged)
    Q_PROPERTY(float minCenter READ minimumCenterFrequency NOTIFY boundaryChanged)
    Q_PROPERTY(float maxCenter READ maximumCenterFrequency NOTIFY boundaryChanged)
    Q_PROPERTY(float width READ bandwidthInOctaves WRITE setBandwidthInOctaves NOTIFY boundaryChanged)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    // The core passband is held as a plain pointer and no destructor here deletes it, so it has to
    // outlive this object. The QObject parent governs the lifetime of the facade only.
    explicit Passband(KestruneCore::IPassband* passband, QObject* parent = nullptr);

    virtual bool highPassFilterEnabled() const;
    void setHighPassFilterEnabled(bool enabled);
    virtual bool lowPassFilterEnabled() const;
    void setLowPassFilterEnabled(bool enabled);
    virtual float highPassFilterFrequency() const;
    void setHighPassFilterFrequency(float frequency);
    virtual float lowPassFilterFrequency() const;
    void setLowPassFilterFrequency(float frequency);
    virtual float centerFrequency() const;
    void setCenterFrequency(float frequency);
    // The limits of the centre have no setters, and they share boundaryChanged with the centre
    // itself, so a slider bound to all three refreshes its range and its position together.
    virtual float minimumCenterFrequency() const;
    virtual float maximumCenterFrequency() const;
    // An octave is a doubling of frequency, so a band from 100 Hz to 800 Hz is three octaves wide.
    virtual float bandwidthInOctaves() const;
    void setBandwidthInOctaves(float octaves);
    bool safeEnabled() const;
    void enableSafe(bool enabled);

signals:
    void highPassEnabledChanged();
    void lowPassEnabledChanged();
    void highPassFrequencyChanged();
    void lowPassFrequencyChanged();
    // One signal serves center, minCenter, maxCenter and width. The two edge frequencies have
    // signals of their own.
    void boundaryChanged();
    void safeEnabledChanged();

private:
    KestruneCore::IPassband* m_passband;
};

} // namespace UserInterface
