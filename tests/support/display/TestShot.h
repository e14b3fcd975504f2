#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Keeps an image a test looked at as a PNG file in the folder MIXDESK_TEST_SHOTS names, so that
// a person can look at it too; without the variable it keeps nothing.
inline void saveTestShot(const QImage& image, const QString& name)
{
    const QByteArray folder = qgetenv("MIXDESK_TEST_SHOTS");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}
