#pragma once

#include <QObject>
#include <QString>

namespace KestruneCore {
class ISession;
}

// The screen backlight: follows the session's screen brightness (0 to 255) and writes it,
// scaled to the panel's maximum, into the PWM directory of the display. On the desktop
// there is no such directory and nothing is opened.
class DisplayBrightness : public QObject
{
    Q_OBJECT

public:
    static constexpr int MinimumLevel = 0;
    static constexpr int MaximumLevel = 255;
    static const char* const MaxBrightnessFile;
    static const char* const BrightnessFile;

    // An empty directory means there is no backlight to drive.
    DisplayBrightness(KestruneCore::ISession* session, const QString& pwmDirectory, QObject* parent = nullptr);

    QString pwmDirectory() const;
    // The panel's maximum as read from the directory; 0 when there is none.
    int maxBrightness() const;

public slots:
    // Writes the level, clamped to 0..255; returns whether the panel was set.
    bool setLevel(int level);

private:
    int readMaxBrightness() const;

    QString m_pwmDirectory;
    int m_maxBrightness = 0;
};
