#pragma once

#include "tests/support/TemporaryHome.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// A temporary home whose "~/.firmware/" folder the test fills with synthetic images.
class ExoFirmwareImages
{
public:
    ExoFirmwareImages() { QDir(m_home.path()).mkpath(QStringLiteral(".firmware")); }

    // Writes the image under the name and returns its path.
    QString write(const QString& name, const QByteArray& content) const
    {
        const QString path = m_home.filePath(QStringLiteral(".firmware/") + name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
        return path;
    }

    // A file outside the firmware folder, as a user picks one for an update.
    QString writeElsewhere(const QString& name, const QByteArray& content) const
    {
        const QString path = m_home.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
        return path;
    }

    QString path(const QString& relative) const { return m_home.filePath(relative); }

    // A microcontroller image whose version byte follows "version" and one separator.
    static QByteArray tivaImage(char version, const QByteArray& lead = QByteArray("\x01\x02header "))
    {
        return lead + QByteArray("version") + ' ' + version + QByteArray("\x00tail", 5);
    }

    // An FPGA bitstream whose header carries the date.
    static QByteArray fpgaImage(const QByteArray& date)
    {
        return QByteArray("abc") + date + QByteArray("\x00\xff\xfe payload", 11);
    }

    // A rack image: the 128-byte header with the version in bytes 8 and 9, then the payload.
    static QByteArray rackImage(char high, char low, const QByteArray& payload)
    {
        QByteArray image(128, '\0');
        image[8] = high;
        image[9] = low;
        return image + payload;
    }

private:
    TemporaryHome m_home;
};
