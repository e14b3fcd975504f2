/*
 * Answers every question about a rack's transfer from the image's own read position, so no
 * separate progress counter can drift from it. Without an image, sizes, addresses and versions are
 * 0 and no update is required.
 */
#include "exo/updaters/V2424RackUpdateManager.h"

#include "exo/updaters/IExoFirmwareFile.h"

#include <utility>

namespace Quorvel::EXO {

V2424RackUpdateManager::V2424RackUpdateManager(std::uint8_t rackId, std::uint32_t rackFirmwareVersion,
                                               std::shared_ptr<IExoFirmwareFile> image)
    : m_rackId(rackId)
    , m_rackFirmwareVersion(rackFirmwareVersion)
    , m_image(std::move(image))
{
}

bool V2424RackUpdateManager::isFirmwareUpdateRequired() const
{
    // Any difference counts, so an image older than the rack's firmware is also installed.
    return m_image && m_rackFirmwareVersion != m_image->version();
}

std::int64_t V2424RackUpdateManager::fileSize() const
{
    return m_image ? m_image->size() : 0;
}

std::int64_t V2424RackUpdateManager::bytesRemaining() const
{
    return m_image ? m_image->size() - m_image->position() : 0;
}

std::uint32_t V2424RackUpdateManager::targetAddress() const
{
    // A position of 16 gives 0x80010.
    return m_image ? static_cast<std::uint32_t>(FlashStartAddress + m_image->position()) : 0;
}

std::int64_t V2424RackUpdateManager::data(char* buffer, std::int64_t count)
{
    return m_image ? m_image->read(buffer, count) : 0;
}

std::uint32_t V2424RackUpdateManager::imageVersion() const
{
    return m_image ? m_image->version() : 0;
}

} // namespace Quorvel::EXO
