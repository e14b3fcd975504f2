#include "core/exo/FirmwareFile.h"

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
    if (!m_file.exists() || !m_file.open(QIODevice::ReadOnly))
        return false;
    // A file no longer than its header has no payload to write.
    if (m_file.size() <= m_dataOffset || !m_file.seek(m_dataOffset)) {
        m_file.close();
        return false;
    }
    return true;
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
