#pragma once

#include <QObject>

#include <memory>

namespace Kestrune::Worksurface {

class ISettings;

// The scene's face of the surface settings: the surface type and console model to build at
// the next connect, and the debug lines. It keeps no value of its own.
class SurfaceSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SurfaceType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(SurfaceMode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool debugEnabled READ debugEnabled WRITE setDebugEnabled NOTIFY debugEnabledChanged)

public:
    enum SurfaceType
    {
        Hardware = 0,
        Software = 1,
    };
    Q_ENUM(SurfaceType)
    enum SurfaceMode
    {
        Unknown = 0,
        M40 = 1,
        M60 = 2,
    };
    Q_ENUM(SurfaceMode)

    explicit SurfaceSettings(std::shared_ptr<ISettings> settings, QObject* parent = nullptr);

    SurfaceType type() const;
    void setType(SurfaceType type);
    SurfaceMode mode() const;
    void setMode(SurfaceMode mode);
    bool debugEnabled() const;
    void setDebugEnabled(bool enabled);

    quint8 sectionCount() const;
    quint8 stripCount() const;
    quint8 masterStripCount() const;
    quint8 masterSectionIndex() const;

    // Writes whether each place a section firmware image may come from holds one.
    Q_INVOKABLE void enumerateUpdatePaths() const;

signals:
    void typeChanged();
    void modeChanged();
    void masterSectionIndexChanged();
    void sectionCountChanged();
    void debugEnabledChanged();

private:
    const std::shared_ptr<ISettings> m_settings;
};

} // namespace Kestrune::Worksurface
