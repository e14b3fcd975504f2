/*
 * Presents a firmware image as a stream of payload bytes. A successful open() leaves the file at
 * the payload offset; from then on read() and atEnd() use the file's own cursor, while size() and
 * position() subtract the offset so that callers never see the header.
 */
#include "core/exo/FirmwareFile.h"

#include "common/ChosenFile.h"

#include <QDebug>

#include <unistd.h>

#include <utility>

FirmwareFile::FirmwareFile(const QString& path, std::uint32_t version, std::string fpgaDate, qint64 dataOffset)
    : m_file(path)
    , m_dataOffset(dataOffset)
    , m_version(version)
    , m_fpgaDate(std::move(fpgaDate))
{
}

FirmwareFile::~FirmwareFile()
{
    if (m_file.isOpen())
        m_file.close();
}

bool FirmwareFile::open()
{
    // Resources have no file descriptor, so they are opened by name and skip the size limit.
    if (isBuiltIn(m_file.fileName())) {
        if (!m_file.exists() || !m_file.open(QIODevice::ReadOnly))
            return false;
    } else {
        // Checked on the very file opened, which may have been replaced since it was chosen.
        QString reason;
        const int descriptor = Kestrune::Common::ChosenFile::openRegular(m_file.fileName(), MaxImageBytes, reason);
        if (descriptor < 0) {
            qWarning().noquote() << "Firmware file" << m_file.fileName() << "is not used:" << reason;
            return false;
        }
        // On success the file owns the descriptor and closes it with itself; on failure it must be
        // closed here.
        if (!m_file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(descriptor);
            return false;
        }
    }
    // A file no longer than its header has no payload to write.
    if (m_file.size() <= m_dataOffset || !m_file.seek(m_dataOffset)) {
        m_file.close();
        return false;
    }
    return true;
}

bool FirmwareFile::isBuiltIn(const QString& path)
{
    return path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("qrc:"));
}

std::uint32_t FirmwareFile::version() const
{
    return m_version;
}

std::string FirmwareFile::versionText() const
{
    return m_fpgaDate;
}

std::int64_t FirmwareFile::size() const
{
    // With an offset of 128, a file of 1128 bytes has a size of 1000.
    return m_file.size() - m_dataOffset;
}

std::int64_t FirmwareFile::position() const
{
    return m_file.pos() - m_dataOffset;
}

bool FirmwareFile::atEnd() const
{
    return m_file.atEnd();
}

std::int64_t FirmwareFile::read(char* buffer, std::int64_t count)
{
    return m_file.read(buffer, count);
}
