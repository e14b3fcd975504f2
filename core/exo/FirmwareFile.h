#pragma once

#include "exo/updaters/IExoFirmwareFile.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <string>

// One firmware image handed to the card library's updaters, read from where its payload
// starts: the start of a card image, byte 128 of a rack image (the rack header comes
// first). Version and date are read from the image by the settings beforehand.
class FirmwareFile : public Quorvel::EXO::IExoFirmwareFile
{
public:
    // The card updaters announce an image's size, padded to their blocks, in 32 bits: a
    // larger file cannot be written to a card.
    static constexpr qint64 MaxImageBytes = (qint64(1) << 32) - 65536;

    FirmwareFile(const QString& path, std::uint32_t version, std::string fpgaDate, qint64 dataOffset = 0);
    ~FirmwareFile() override;

    FirmwareFile(const FirmwareFile&) = delete;
    FirmwareFile& operator=(const FirmwareFile&) = delete;

    // Opens the image read-only and positions it at the payload; false when either fails,
    // when it is no regular file of at most MaxImageBytes, or when no payload byte follows
    // the header.
    bool open();

    // An image among the program's own resources rather than a file on the disk.
    static bool isBuiltIn(const QString& path);

    std::uint32_t version() const override;
    // The date of an FPGA image; empty for other images.
    std::string versionText() const override;
    // Payload bytes, and the read position within the payload.
    std::int64_t size() const override;
    std::int64_t position() const override;
    bool atEnd() const override;
    std::int64_t read(char* buffer, std::int64_t count) override;

private:
    QFile m_file;
    const qint64 m_dataOffset;
    const std::uint32_t m_version;
    const std::string m_fpgaDate;
};
