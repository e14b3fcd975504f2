#include "core/exo/ExoSettings.h"

#include "common/ChosenFile.h"
#include "common/StopRequest.h"
#include "core/console/IConsoleSettings.h"
#include "core/exo/FirmwareFile.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include <unistd.h>

namespace Kestrune::Core {

using Quorvel::EXO::CardUpdateTarget;
using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::IExoFirmwareFile;
using Quorvel::EXO::OptocoreUpdateType;
using Quorvel::EXO::V2424RackType;

namespace {
constexpr std::uint8_t MaxCardUpdateRetryCount = 5;

const char* const UserFirmwareFolder = "/.firmware/";
const char* const ShippedFirmwareFolder = ":/firmware/";

// Rack images start with a header; the payload written to the rack follows it.
constexpr qint64 RackImageHeaderSize = 128;
constexpr int RackVersionHighByte = 8;
constexpr int RackVersionLowByte = 9;

// The microcontroller image's version byte follows its marker and one separator.
const char* const TivaVersionMarker = "version";
constexpr int TivaVersionDistance = 8;

// The FPGA bitstream header holds its date as "yyyy/mm/dd": 10 bytes from 4 bytes before
// the first '/'.
constexpr int FpgaDateLeadIn = 4;
constexpr int FpgaDateLength = 10;

const QLatin1String GenericTivaImage("quorvel_exo.bin");

struct CardImages
{
    ExoCardType type;
    QLatin1String tiva;
    QLatin1String fpga;
};

const CardImages CardImageTable[] = {
    {ExoCardType::Madi, QLatin1String("quorvel_exo_madi.bin"), QLatin1String("quorvel_exo_madi_fpga.bit")},
    {ExoCardType::LineIn, GenericTivaImage, QLatin1String("quorvel_exo_adc_fpga.bit")},
    {ExoCardType::LineOut, GenericTivaImage, QLatin1String("quorvel_exo_dac_fpga.bit")},
    {ExoCardType::Aes, GenericTivaImage, QLatin1String("quorvel_exo_aes_fpga.bit")},
    {ExoCardType::MadiCat5, QLatin1String("quorvel_exo_madi.bin"), QLatin1String("quorvel_exo_madi_fpga.bit")},
    {ExoCardType::SoundGrid, GenericTivaImage, QLatin1String("quorvel_exo_waves_fpga.bit")},
    {ExoCardType::Aviom, GenericTivaImage, QLatin1String("quorvel_exo_aviom_fpga.bit")},
    {ExoCardType::Dante, GenericTivaImage, QLatin1String("quorvel_exo_dante_fpga.bit")},
    {ExoCardType::Optocore, GenericTivaImage, QLatin1String()},
    {ExoCardType::Hydra, QLatin1String("quorvel_exo_hydra.bin"), QLatin1String("quorvel_exo_hydra_fpga.bit")},
    {ExoCardType::MicIn, QLatin1String("quorvel_exo_mic.bin"), QLatin1String("quorvel_exo_mic_fpga.bit")},
    {ExoCardType::Dante6496, QLatin1String("quorvel_exo_dante6496.bin"), QLatin1String("quorvel_exo_dante6496_fpga.bit")},
    {ExoCardType::V2424, QLatin1String("quorvel_exo_v2424.bin"), QLatin1String("quorvel_exo_v2424_fpga.bit")},
    {ExoCardType::Amm, QLatin1String("quorvel_exo_amm.bin"), QLatin1String("quorvel_exo_amm_fpga.bit")},
    {ExoCardType::DurivEvuduMe, QLatin1String("quorvel_exo_me.bin"), QLatin1String("quorvel_exo_me_fpga.bit")},
};

const CardImages* cardImages(ExoCardType type)
{
    const auto it = std::find_if(std::begin(CardImageTable), std::end(CardImageTable),
                                 [type](const CardImages& row) { return row.type == type; });
    return it == std::end(CardImageTable) ? nullptr : it;
}

// Only a regular file of a size an image can have is an image: not a folder of that name,
// nor a FIFO or a device, which would hold the reading thread, nor a file so large that
// reading its version would. One that is there but refused is logged with the reason.
bool isImage(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (FirmwareFile::isBuiltIn(path))
        return QFileInfo(path).isFile();
    if (!QFileInfo::exists(path))
        return false;
    const QString refusal = Kestrune::Common::ChosenFile::refusal(path, FirmwareFile::MaxImageBytes);
    if (refusal.isEmpty())
        return true;
    qWarning().noquote() << "Firmware file" << path << "is not used:" << refusal;
    return false;
}

// Opens the image for reading. A file on the disk is checked on the very file opened,
// without blocking: whatever was checked before under its name may have been replaced since
// by a FIFO, which would hold the reading thread until someone wrote to it. A refused file
// is logged with the reason; a missing one is no error.
bool openImageFile(QFile& file, const QString& path)
{
    if (path.isEmpty())
        return false;
    file.setFileName(path);
    if (FirmwareFile::isBuiltIn(path))
        return file.open(QIODevice::ReadOnly);
    if (!QFileInfo::exists(path))
        return false;
    QString reason;
    const int descriptor = Kestrune::Common::ChosenFile::openRegular(path, FirmwareFile::MaxImageBytes, reason);
    if (descriptor < 0) {
        qWarning().noquote() << "Firmware file" << path << "is not used:" << reason;
        return false;
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
}

// An image with something to write after its header. A file that holds no more than its
// header is logged, with its name, as the reason why it is not offered.
bool hasPayload(const QString& path, qint64 headerSize)
{
    if (!isImage(path))
        return false;
    const qint64 size = QFileInfo(path).size();
    if (size > headerSize)
        return true;
    if (headerSize == 0)
        qWarning().noquote() << "Firmware file" << path << "is not used: it is empty.";
    else
        qWarning().noquote() << "Firmware file" << path << "is not used: it is" << size << "bytes long and holds"
                             << "nothing after its header of" << headerSize << "bytes.";
    return false;
}

// A microcontroller image no longer than its marker, separator and version byte holds
// nothing to write to a card.
bool isOnlyVersionMarker(const QString& path)
{
    return QFileInfo(path).size() <= TivaVersionDistance + 1;
}

// Why a microcontroller image is no card's firmware: it carries its version after the
// marker "version" (an image without one, or with version 0, which reads the same, is none),
// and something besides. Empty when it is one.
QString versionMarkerRefusal(const QString& path)
{
    if (ExoSettings::getTivaFileVersionFor(path) == 0)
        return QStringLiteral("it holds no version marker (\"version\", one separating byte and a version other "
                              "than 0).");
    if (isOnlyVersionMarker(path))
        return QStringLiteral("it holds nothing but its version marker (\"version\", one separating byte and the "
                              "version): there is nothing to write to a card.");
    return QString();
}

// Whether the image of the target can be written to a card: something to write, and for a
// microcontroller image its version. Why not is logged with the file's name, and given in
// `refusal` (also for a file that is not there).
bool usableCardImage(const QString& path, CardUpdateTarget target, QString* refusal = nullptr)
{
    if (!hasPayload(path, 0)) {
        if (refusal) {
            const QString reason = FirmwareFile::isBuiltIn(path)
                ? QStringLiteral("the program has no such image")
                : Kestrune::Common::ChosenFile::refusal(path, FirmwareFile::MaxImageBytes);
            *refusal = reason.isEmpty() ? QStringLiteral("it is empty.") : reason;
        }
        return false;
    }
    if (target != CardUpdateTarget::Tiva)
        return true;
    const QString reason = versionMarkerRefusal(path);
    if (reason.isEmpty())
        return true;
    qWarning().noquote() << "Firmware file" << path << "is not used:" << reason;
    if (refusal)
        *refusal = reason;
    return false;
}

// Reads the image from its start, block by block, only until `look` has what it looks
// for: a version sits near the start of an image, and an image can be hundreds of
// megabytes. `look` is handed the bytes still of interest followed by the next block; it
// answers how many bytes from their start it no longer needs, or -1 once it is done.
template<typename Look>
void scanImage(const QString& path, Look look)
{
    constexpr qint64 BlockSize = 64 * 1024;
    QFile file;
    if (!openImageFile(file, path))
        return;
    QByteArray window;
    while (!file.atEnd() && !Kestrune::Common::StopRequest::isRaised()) {
        const QByteArray block = file.read(BlockSize);
        if (block.isEmpty())
            return;
        window += block;
        const int done = look(window);
        if (done < 0)
            return;
        window.remove(0, done);
    }
}

QString lookUp(QLatin1String name)
{
    return name.isEmpty() ? QString() : ExoSettings::getFullFileNameAndPath(name);
}

std::shared_ptr<IExoFirmwareFile> openImage(const QString& path, std::uint32_t version, std::string date,
                                            qint64 dataOffset)
{
    if (!isImage(path))
        return nullptr;
    auto image = std::make_shared<FirmwareFile>(path, version, std::move(date), dataOffset);
    if (!image->open())
        return nullptr;
    return image;
}
} // namespace

ExoSettings::ExoSettings(std::shared_ptr<IConsoleSettings> consoleSettings)
    : m_consoleSettings(std::move(consoleSettings))
{
}

bool ExoSettings::reportInputSamplerate() const
{
    return true;
}

std::uint8_t ExoSettings::maxCardUpdateRetryCount() const
{
    return MaxCardUpdateRetryCount;
}

bool ExoSettings::hasUpdateFileFor(ExoCardType type, CardUpdateTarget target) const
{
    return usableCardImage(getUpdateFileNameAndPathFor(type, target), target);
}

bool ExoSettings::hasUpdateFileFor(V2424RackType type) const
{
    return hasPayload(rackImagePath(type), RackImageHeaderSize);
}

bool ExoSettings::hasUpdateFileFor(OptocoreUpdateType) const
{
    return false;
}

bool ExoSettings::automaticV2424RackUpdateEnabled() const
{
    return m_consoleSettings && m_consoleSettings->automaticV2424RackUpdateEnabled();
}

bool ExoSettings::forceDante6496AutoSrc() const
{
    return true;
}

bool ExoSettings::updateMadiSettingsOnSampleRateChange() const
{
    return true;
}

bool ExoSettings::forceMadiFormatFromHost() const
{
    return false;
}

std::shared_ptr<IExoFirmwareFile> ExoSettings::updateFileFor(ExoCardType type, CardUpdateTarget target)
{
    const QString path = getUpdateFileNameAndPathFor(type, target);
    std::uint32_t version = 0;
    QString date;
    if (target == CardUpdateTarget::Tiva) {
        version = getTivaFileVersionFor(path);
        if ((version == 0 && isImage(path)) || (version != 0 && isOnlyVersionMarker(path)))
            return nullptr;
    } else if (target == CardUpdateTarget::Fpga)
        date = getFpgaFileVersion(type); // the shipped image's date, also under a stand-in
    return openImage(path, version, date.toStdString(), 0);
}

std::shared_ptr<IExoFirmwareFile> ExoSettings::updateFileFor(V2424RackType type)
{
    const QString path = rackImagePath(type);
    return openImage(path, getV2424RackFileVersionFor(path), std::string(), RackImageHeaderSize);
}

std::shared_ptr<IExoFirmwareFile> ExoSettings::updateFileFor(OptocoreUpdateType)
{
    return nullptr;
}

bool ExoSettings::setOverrideFirmwareFile(ExoCardType type,
                                          CardUpdateTarget target,
                                          const QString& path,
                                          QString* refusal)
{
    const bool taken = std::any_of(m_overrideFiles.begin(), m_overrideFiles.end(), [&](const OverrideFile& file) {
        return file.type == type && file.target == target;
    });
    // Another update's image stands in: nothing is wrong with this one.
    if (taken)
        return false;
    if (!usableCardImage(path, target, refusal))
        return false;
    m_overrideFiles.push_back({type, target, path});
    return true;
}

void ExoSettings::removeOverrideFirmwareFile(ExoCardType type, CardUpdateTarget target)
{
    m_overrideFiles.erase(std::remove_if(m_overrideFiles.begin(), m_overrideFiles.end(),
                                         [&](const OverrideFile& file) {
                                             return file.type == type && file.target == target;
                                         }),
                          m_overrideFiles.end());
}

QString ExoSettings::getFullFileNameAndPath(QLatin1String name)
{
    const QString userCopy = QDir::homePath() + QLatin1String(UserFirmwareFolder) + name;
    if (QFileInfo(userCopy).isFile())
        return userCopy;
    return QLatin1String(ShippedFirmwareFolder) + name;
}

QLatin1String ExoSettings::getTivaUpdateFileName(ExoCardType type)
{
    const CardImages* images = cardImages(type);
    return images ? images->tiva : GenericTivaImage;
}

QLatin1String ExoSettings::getFpgaUpdateFileName(ExoCardType type)
{
    const CardImages* images = cardImages(type);
    return images ? images->fpga : QLatin1String();
}

QLatin1String ExoSettings::getV2424RackUpdateFileName(V2424RackType type)
{
    switch (type) {
    case V2424RackType::K7Stage:
        return QLatin1String("v2424_rack_k7_fw.bin");
    case V2424RackType::K8WallLcd:
        return QLatin1String("v2424_rack_k8_lcd_fw.bin");
    case V2424RackType::K8Wall:
        return QLatin1String("v2424_rack_k8_fw.bin");
    }
    return QLatin1String();
}

std::uint32_t ExoSettings::getTivaFileVersionFor(const QString& path)
{
    const int markerLength = int(std::strlen(TivaVersionMarker));
    std::uint32_t version = 0;
    scanImage(path, [&](const QByteArray& window) {
        const int marker = window.indexOf(TivaVersionMarker);
        // The next block may complete a marker begun at the end of this one.
        if (marker < 0)
            return std::max(0, window.size() - (markerLength - 1));
        // The version byte may follow in the next block; none at all is version 0.
        if (marker + TivaVersionDistance >= window.size())
            return marker;
        version = std::uint8_t(window.at(marker + TivaVersionDistance));
        return -1;
    });
    return version;
}

std::uint32_t ExoSettings::getTivaFileVersionFor(ExoCardType type)
{
    return getTivaFileVersionFor(lookUp(getTivaUpdateFileName(type)));
}

QString ExoSettings::getFpgaFileVersion(ExoCardType type)
{
    QByteArray date;
    scanImage(lookUp(getFpgaUpdateFileName(type)), [&](const QByteArray& window) {
        const int separator = window.indexOf('/');
        // Kept: the lead-in of a '/' that may come with the next block.
        if (separator < 0)
            return std::max(0, window.size() - FpgaDateLeadIn);
        const int start = separator - FpgaDateLeadIn;
        // Only the first '/' counts: a field that would start before the image is none.
        if (start < 0)
            return -1;
        // The whole field must lie inside the image; the rest may come with the next block.
        if (start + FpgaDateLength > window.size())
            return start;
        date = window.mid(start, FpgaDateLength);
        return -1;
    });
    const int end = date.indexOf('\0');
    if (end >= 0)
        date.truncate(end);
    return QString::fromLatin1(date);
}

std::uint32_t ExoSettings::getV2424RackFileVersionFor(const QString& path)
{
    QFile file;
    if (!openImageFile(file, path) || file.size() <= RackImageHeaderSize)
        return 0;
    const QByteArray header = file.read(RackImageHeaderSize);
    if (header.size() < RackImageHeaderSize)
        return 0;
    // Unsigned bytes, as the rack reports its own version.
    return std::uint32_t(std::uint8_t(header.at(RackVersionHighByte))) * 256
        + std::uint8_t(header.at(RackVersionLowByte));
}

std::uint32_t ExoSettings::getV2424RackFileVersionFor(V2424RackType type)
{
    return getV2424RackFileVersionFor(rackImagePath(type));
}

QString ExoSettings::getUpdateFileNameAndPathFor(ExoCardType type, CardUpdateTarget target) const
{
    const auto stand = std::find_if(m_overrideFiles.begin(), m_overrideFiles.end(), [&](const OverrideFile& file) {
        return file.type == type && file.target == target;
    });
    if (stand != m_overrideFiles.end())
        return stand->path;
    return lookUp(target == CardUpdateTarget::Tiva ? getTivaUpdateFileName(type) : getFpgaUpdateFileName(type));
}

QString ExoSettings::rackImagePath(V2424RackType type)
{
    return lookUp(getV2424RackUpdateFileName(type));
}

} // namespace Kestrune::Core
