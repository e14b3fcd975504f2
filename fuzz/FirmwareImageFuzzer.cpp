// Fuzz target: bytes put in the firmware folder as the images of a card and of a rack. The
// host's settings read their versions and offer them, and the card updaters write them to
// a card whose boot loader accepts everything:
// - the versions read block by block agree with the same rules applied to the whole image;
// - an image with nothing after its header is neither offered nor opened, nor is a
//   microcontroller image without its version (no marker, or version 0) or with nothing
//   but its version marker;
// - the microcontroller updater sends the Download of the padded size and then exactly the
//   image in 64-byte blocks padded with 0xFF, and ends successfully; without an image it
//   announces nothing and ends failed;
// - the FPGA updater announces the packet count, sends exactly the image in 128-byte
//   packets and its 16-bit sum, and ends successfully; it refuses an image it cannot send;
// - a rack image is offered only with a payload and a version other than the rack's, and
//   its payload reads back whole.
#include "fuzz/FuzzEnvironment.h"

#include "core/exo/ExoSettings.h"
#include "exo/ExoMessage.h"
#include "exo/ExoSlotLogger.h"
#include "exo/updaters/ExoCardFpgaUpdater.h"
#include "exo/updaters/ExoCardTivaUpdater.h"
#include "exo/updaters/IExoFirmwareFile.h"
#include "exo/updaters/TivaUpdateMessage.h"
#include "exo/updaters/V2424RackUpdateManager.h"
#include "exo/updaters/V2424UpdateHandler.h"
#include "tests/support/FakeExoConnection.h"
#include "tests/support/RecordingExoCardUpdaterListener.h"
#include "tests/support/RecordingExoSlotListener.h"
#include "tests/support/TestExoClock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Quorvel::EXO;
using Kestrune::Core::ExoSettings;

namespace {

constexpr int RackHeaderSize = 128;
constexpr std::size_t TivaBlockSize = 64;
constexpr std::size_t FpgaPacketSize = 128;

// A home of its own, in memory where the system offers it, whose firmware folder receives
// every input; the settings and the clock live for the whole run.
struct Rig
{
    QTemporaryDir home{FuzzEnvironment::scratchTemplate()};
    std::shared_ptr<ExoSettings> settings;
    std::shared_ptr<ExoSlotLogger> logger = std::make_shared<ExoSlotLogger>(0, nullptr);
    TestExoClock clock;

    Rig()
    {
        if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral(".firmware")))
            FuzzEnvironment::fail("no temporary home");
        qputenv("HOME", QFile::encodeName(home.path()));
        settings = std::make_shared<ExoSettings>(nullptr);
    }

    void write(const char* name, const QByteArray& bytes) const
    {
        QFile file(home.filePath(QStringLiteral(".firmware/") + QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            FuzzEnvironment::fail("the image cannot be written");
    }
};

// The version rules on the whole image at once.
std::uint32_t tivaVersionOf(const QByteArray& image)
{
    const int marker = image.indexOf("version");
    if (marker < 0 || marker + 8 >= image.size())
        return 0;
    return std::uint8_t(image.at(marker + 8));
}

QString fpgaDateOf(const QByteArray& image)
{
    const int separator = image.indexOf('/');
    const int start = separator - 4;
    if (separator < 0 || start < 0 || start + 10 > image.size())
        return {};
    QByteArray date = image.mid(start, 10);
    const int end = date.indexOf('\0');
    if (end >= 0)
        date.truncate(end);
    return QString::fromLatin1(date);
}

std::uint32_t rackVersionOf(const QByteArray& image)
{
    if (image.size() <= RackHeaderSize)
        return 0;
    return std::uint32_t(std::uint8_t(image.at(8))) * 256 + std::uint8_t(image.at(9));
}

bool contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

void checkVersions(const QByteArray& image)
{
    if (ExoSettings::getTivaFileVersionFor(ExoCardType::Madi) != tivaVersionOf(image))
        FuzzEnvironment::fail("the microcontroller version read in blocks differs");
    if (ExoSettings::getFpgaFileVersion(ExoCardType::Madi) != fpgaDateOf(image))
        FuzzEnvironment::fail("the FPGA date read in blocks differs");
    if (ExoSettings::getV2424RackFileVersionFor(V2424RackType::K7Stage) != rackVersionOf(image))
        FuzzEnvironment::fail("the rack version differs");
}

void loadMicrocontroller(Rig& rig, const QByteArray& image)
{
    // Nothing but the marker, its separator and the version is nothing to write.
    const bool usable = tivaVersionOf(image) != 0 && image.size() > 9;
    if (rig.settings->hasUpdateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva) != usable
        || bool(rig.settings->updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva)) != usable)
        FuzzEnvironment::fail("a microcontroller image without its version or payload is offered, or a usable one is not");

    auto connection = std::make_shared<FakeExoConnection>();
    RecordingExoCardUpdaterListener listener;
    ExoCardTivaUpdater updater(rig.settings, connection, rig.logger, &listener, ExoCardType::Madi, true);
    rig.clock.advance(std::chrono::milliseconds(501));

    // The boot loader acknowledges what was sent last and answers every status request
    // with success.
    std::vector<std::string> sent;
    const std::size_t blocks = (std::size_t(image.size()) + TivaBlockSize - 1) / TivaBlockSize;
    for (std::size_t pass = 0; pass < 3 * blocks + 20 && !contains(listener.calls, "updatingFinished true")
                               && !contains(listener.calls, "updatingFinished false");
         ++pass) {
        updater.run();
        std::string last;
        for (const std::string& write : connection->writes) {
            if (write != "\xCC") {
                sent.push_back(write);
                last = write;
            }
        }
        connection->writes.clear();
        if (last.empty())
            continue;
        connection->receive(std::string("\xCC"));
        if (last == TivaUpdateMessage(TivaUpdateMessageType::GetStatus).serialize())
            connection->receive(std::string("\x03\x40\x40"));
    }

    const std::string reset = TivaUpdateMessage(TivaUpdateMessageType::Reset).serialize();
    if (!usable) {
        if (sent != std::vector<std::string>{reset} || !contains(listener.calls, "updatingFinished false"))
            FuzzEnvironment::fail("an unusable microcontroller image was announced or taken");
        return;
    }
    if (!contains(listener.calls, "updatingFinished true"))
        FuzzEnvironment::fail("a microcontroller image did not load");
    const auto padded = static_cast<std::uint32_t>(blocks * TivaBlockSize);
    const std::string download =
        TivaUpdateMessage(TivaUpdateMessageType::Download,
                          {0, 0, 0, 0, std::uint8_t(padded >> 24), std::uint8_t(padded >> 16),
                           std::uint8_t(padded >> 8), std::uint8_t(padded)})
            .serialize();
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < blocks; ++i) {
        std::uint8_t block[TivaBlockSize];
        std::fill(std::begin(block), std::end(block), 0xFF);
        const QByteArray part = image.mid(int(i * TivaBlockSize), int(TivaBlockSize));
        std::copy(part.begin(), part.end(), block);
        expected.push_back(TivaUpdateMessage(block).serialize());
    }
    std::vector<std::string> data;
    bool announced = false;
    for (const std::string& write : sent) {
        if (write == download)
            announced = true;
        else if (write.size() > 4 && std::uint8_t(write[2]) == std::uint8_t(TivaUpdateMessageType::SendData))
            data.push_back(write);
    }
    if (!announced || data != expected || sent.back() != reset)
        FuzzEnvironment::fail("the microcontroller image reached the card otherwise than it is");
}

void loadFpga(Rig& rig, const QByteArray& image)
{
    auto connection = std::make_shared<FakeExoConnection>();
    RecordingExoCardUpdaterListener listener;
    ExoCardFpgaUpdater updater(rig.settings, connection, rig.logger, &listener, ExoCardType::Madi);
    const bool started = updater.start();
    if (started != !image.isEmpty())
        FuzzEnvironment::fail("the FPGA updater took an empty image or refused a full one");
    if (!started) {
        if (!connection->writes.empty() || !listener.calls.empty())
            FuzzEnvironment::fail("a refused FPGA image reached the card");
        return;
    }

    const auto packets = std::uint16_t((std::size_t(image.size()) + FpgaPacketSize - 1) / FpgaPacketSize);
    const auto frame = [](std::uint8_t step, const std::string& data) {
        return ExoMessage(ExoMessageType::UpdateFpga, step, data).serialize();
    };
    std::vector<std::string> expected{frame(0, {char(packets >> 8), char(packets & 0xFF)})};
    std::uint16_t sum = 0;
    for (std::uint16_t number = 0; number < packets; ++number) {
        const QByteArray part = image.mid(int(number * FpgaPacketSize), int(FpgaPacketSize));
        for (char c : part)
            sum = std::uint16_t(sum + std::uint8_t(c));
        expected.push_back(frame(1, std::string{char(number >> 8), char(number & 0xFF)} + part.toStdString()));
    }
    expected.push_back(frame(2, {char(sum >> 8), char(sum & 0xFF)}));

    // The card accepts each step: status 0, for a packet followed by its number.
    const auto accept = [&updater](std::uint8_t step, const std::string& more) {
        updater.process(ExoMessage(ExoMessageType::UpdateFpga, step, std::string(1, '\0') + more));
    };
    accept(0, {});
    for (std::uint16_t number = 0; number < packets; ++number)
        accept(1, std::string{char(number >> 8), char(number & 0xFF)});
    accept(2, {});
    if (connection->writes != expected || !contains(listener.calls, "updatingFinished true"))
        FuzzEnvironment::fail("the FPGA image reached the card otherwise than it is");
}

void offerRack(Rig& rig, const QByteArray& image)
{
    const bool payload = image.size() > RackHeaderSize;
    if (rig.settings->hasUpdateFileFor(V2424RackType::K7Stage) != payload)
        FuzzEnvironment::fail("a rack image without payload is offered, or one with payload is not");

    // A rack that runs version 1 is offered every other version.
    auto slotListener = std::make_shared<RecordingExoSlotListener>();
    V2424UpdateHandler handler(rig.settings, slotListener);
    handler.handleNewRack(3, V2424RackType::K7Stage, 1);
    const bool offered = !slotListener->calls.empty();
    if (offered != (payload && rackVersionOf(image) != 1))
        FuzzEnvironment::fail("a rack update is offered wrongly");

    const auto file = rig.settings->updateFileFor(V2424RackType::K7Stage);
    if (bool(file) != payload)
        FuzzEnvironment::fail("a rack image without payload opens");
    if (!file)
        return;
    V2424RackUpdateManager update(3, 1, file);
    std::string read;
    char buffer[16];
    while (update.bytesRemaining() > 0) {
        const std::int64_t n = update.data(buffer, std::min<std::int64_t>(sizeof buffer, update.bytesRemaining()));
        if (n <= 0)
            break;
        read.append(buffer, std::size_t(n));
    }
    if (read != image.mid(RackHeaderSize).toStdString())
        FuzzEnvironment::fail("the rack payload reads back otherwise than it is");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::prepare();
    static Rig rig;

    const QByteArray image(reinterpret_cast<const char*>(data), int(size));
    rig.write("quorvel_exo_madi.bin", image);
    rig.write("quorvel_exo_madi_fpga.bit", image);
    rig.write("v2424_rack_k7_fw.bin", image);

    checkVersions(image);
    loadMicrocontroller(rig, image);
    loadFpga(rig, image);
    offerRack(rig, image);
    return 0;
}
