/*
 * Drives a backlight through two files in one directory: the maximum is read once at construction,
 * and each level is scaled to it and written out. Levels arrive from the session's change signal
 * or from direct calls to setLevel(). A maximum of 0 marks the backlight as unusable and turns
 * every later setLevel() into a refusal.
 */
#include "app/DisplayBrightness.h"

#include "core/session/ISession.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

const char* const DisplayBrightness::MaxBrightnessFile = "max_brightness";
const char* const DisplayBrightness::BrightnessFile = "brightness";

DisplayBrightness::DisplayBrightness(KestruneCore::ISession* session, const QString& pwmDirectory, QObject* parent)
    : QObject(parent)
    , m_pwmDirectory(pwmDirectory)
{
    if (m_pwmDirectory.isEmpty())
        return;
    // Must precede the first setLevel(), which scales by this value and refuses to write while it
    // is 0.
    m_maxBrightness = readMaxBrightness();
    if (!session)
        return;
    connect(session, &KestruneCore::ISession::screenBrightnessChanged, this, &DisplayBrightness::setLevel);
    // The signal reports later changes only, so the present level is applied here.
    setLevel(session->screenBrightness());
}

QString DisplayBrightness::pwmDirectory() const
{
    return m_pwmDirectory;
}

int DisplayBrightness::maxBrightness() const
{
    return m_maxBrightness;
}

bool DisplayBrightness::setLevel(int level)
{
    if (m_pwmDirectory.isEmpty() || m_maxBrightness <= 0)
        return false;
    const int clamped = std::clamp(level, MinimumLevel, MaximumLevel);
    // With a maximum of 100, level 128 gives 50.2 and writes 50; level 300 is clamped to 255 and
    // writes 100. Working in double keeps a large maximum from overflowing int.
    const long value = std::lround(double(clamped) * m_maxBrightness / MaximumLevel);
    QFile file(QDir(m_pwmDirectory).filePath(QString::fromLatin1(BrightnessFile)));
    // Unbuffered, so a value the device rejects fails in write() itself and not later at close.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(QByteArray::number(qlonglong(value))) < 0) {
        qWarning("DisplayBrightness: cannot set the backlight in %s: %s", qPrintable(m_pwmDirectory),
                 qPrintable(file.errorString()));
        return false;
    }
    return true;
}

int DisplayBrightness::readMaxBrightness() const
{
    QFile file(QDir(m_pwmDirectory).filePath(QString::fromLatin1(MaxBrightnessFile)));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("DisplayBrightness: cannot read the maximum brightness in %s: %s", qPrintable(m_pwmDirectory),
                 qPrintable(file.errorString()));
        return 0;
    }
    bool ok = false;
    const int maximum = file.readAll().trimmed().toInt(&ok);
    // Empty, non-numeric or out-of-range text clears ok; zero and negative numbers are refused as
    // well.
    if (!ok || maximum <= 0) {
        qWarning("DisplayBrightness: no usable maximum brightness in %s", qPrintable(m_pwmDirectory));
        return 0;
    }
    return maximum;
}
