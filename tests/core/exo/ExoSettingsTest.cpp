/*
 * Checks how firmware images for EXO cards and V2424 racks are found, checked and opened. Most
 * tests write small images into a temporary user folder, then ask ExoSettings for a name, a
 * version or an open file. A lookup goes from card type to file name, from there to the user's
 * copy or the built-in resource, and then through checks that refuse a file with nothing usable in
 * it. An image chosen by hand comes before that lookup until it is removed. The last tests cover
 * what could stall or mislead a reader: FIFOs, devices, oversized files and files swapped while
 * being read.
 */
#include "core/exo/ExoSettings.h"
#include "core/exo/FirmwareFile.h"
#include "tests/core/exo/ExoFirmwareImages.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/FakeConsoleSettings.h"
#include "tests/support/FifoRelease.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"

#include "exo/updaters/IExoFirmwareFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdio.h>

using Kestrune::Core::ExoSettings;
using Quorvel::EXO::CardUpdateTarget;
using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::OptocoreUpdateType;
using Quorvel::EXO::V2424RackType;

namespace {

// Members are built in this order and destroyed in reverse, so the image folder is there before
// the settings and outlives them. The card tests share one ExoSettings object, which lets them
// check that files written later are still seen.
class ExoSettingsTest : public ::testing::Test
{
protected:
    ExoFirmwareImages images;
    // Kept by the test as well as given to the settings, so a test can change a console switch
    // after the settings were built and see whether the answer follows.
    std::shared_ptr<FakeConsoleSettings> consoleSettings = std::make_shared<FakeConsoleSettings>();
    ExoSettings settings{consoleSettings};
};

// Reads from the current position to the end, so a caller wanting the whole payload must pass a
// file still at position 0.
std::string readAll(Quorvel::EXO::IExoFirmwareFile& file)
{
    std::string content;
    // Deliberately small: content longer than 16 bytes takes several reads, which shows that each
    // read carries on where the last one stopped.
    char buffer[16];
    while (!file.atEnd()) {
        const auto count = file.read(buffer, sizeof buffer);
        // A failed read may leave atEnd() false, so without this the loop could run for ever. It
        // also keeps a negative count from becoming a huge size_t in the append below.
        if (count <= 0)
            break;
        content.append(buffer, std::size_t(count));
    }
    return content;
}

} // namespace

// Needs no fixture: the names come from static functions and no file has to exist for them.
TEST(ExoSettingsNamesTest, ShippedImageNamesByCardType)
{
    struct Case
    {
        // A plain number, cast to ExoCardType where it is used, so the table can hold any value,
        // such as 200, without needing a named type for it.
        int type;
        const char* tiva;
        const char* fpga;
    };
    // The two columns vary independently. Types 20 and 24 share both names; 21, 25 and 27 share
    // the microcontroller image but have their own FPGA image; 28, 0, 35, 36 and 200 get the
    // general microcontroller name and an empty FPGA name, which means there is none.
    const Case cases[] = {
        {20, "quorvel_exo_madi.bin", "quorvel_exo_madi_fpga.bit"},
        {24, "quorvel_exo_madi.bin", "quorvel_exo_madi_fpga.bit"},
        {21, "quorvel_exo.bin", "quorvel_exo_adc_fpga.bit"},
        {25, "quorvel_exo.bin", "quorvel_exo_waves_fpga.bit"},
        {27, "quorvel_exo.bin", "quorvel_exo_dante_fpga.bit"},
        {28, "quorvel_exo.bin", ""},
        {29, "quorvel_exo_hydra.bin", "quorvel_exo_hydra_fpga.bit"},
        {31, "quorvel_exo_dante6496.bin", "quorvel_exo_dante6496_fpga.bit"},
        {32, "quorvel_exo_v2424.bin", "quorvel_exo_v2424_fpga.bit"},
        {34, "quorvel_exo_me.bin", "quorvel_exo_me_fpga.bit"},
        {0, "quorvel_exo.bin", ""},
        {35, "quorvel_exo.bin", ""},
        {36, "quorvel_exo.bin", ""},
        {200, "quorvel_exo.bin", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ExoSettings::getTivaUpdateFileName(ExoCardType(c.type)), QLatin1String(c.tiva));
        EXPECT_EQ(ExoSettings::getFpgaUpdateFileName(ExoCardType(c.type)), QLatin1String(c.fpga));
    }

    EXPECT_EQ(ExoSettings::getV2424RackUpdateFileName(V2424RackType(0)), QLatin1String("v2424_rack_k7_fw.bin"));
    EXPECT_EQ(ExoSettings::getV2424RackUpdateFileName(V2424RackType(1)), QLatin1String("v2424_rack_k8_lcd_fw.bin"));
    EXPECT_EQ(ExoSettings::getV2424RackUpdateFileName(V2424RackType(2)), QLatin1String("v2424_rack_k8_fw.bin"));
    // Unlike a card type, an unknown rack type gets no general name to fall back on, so callers
    // have to cope with an empty one.
    EXPECT_TRUE(ExoSettings::getV2424RackUpdateFileName(V2424RackType(3)).isEmpty());
}

TEST_F(ExoSettingsTest, LooksInTheUserFolderBeforeTheResources)
{
    // Asked before the user copy exists. The same call must answer differently after the write, so
    // the lookup has to be made afresh on each call rather than remembered.
    EXPECT_EQ(ExoSettings::getFullFileNameAndPath(QLatin1String("x")), QStringLiteral(":/firmware/x"));
    const QString userCopy = images.write("x", "image");
    EXPECT_EQ(ExoSettings::getFullFileNameAndPath(QLatin1String("x")), userCopy);
    EXPECT_EQ(userCopy, QDir::homePath() + "/.firmware/x");

    // A folder of that name is no image.
    QDir(images.path(".firmware")).mkdir("y");
    EXPECT_EQ(ExoSettings::getFullFileNameAndPath(QLatin1String("y")), QStringLiteral(":/firmware/y"));
}

TEST_F(ExoSettingsTest, ImageFromTheResourcesWhenTheUserHasNone)
{
    // The test program carries a small Hydra microcontroller image among its resources.
    ASSERT_TRUE(settings.hasUpdateFileFor(ExoCardType::Hydra, CardUpdateTarget::Tiva));
    auto image = settings.updateFileFor(ExoCardType::Hydra, CardUpdateTarget::Tiva);
    // ASSERT rather than EXPECT because the lines below dereference the pointer; the same holds
    // for the other image checks in these tests.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->version(), 7u);
    EXPECT_EQ(ExoSettings::getTivaFileVersionFor(ExoCardType::Hydra), 7u);

    // The user's copy has version 9 against the resource's 7, so the version alone tells which of
    // the two was opened. The settings object is the same one, so it must notice the new file.
    images.write("quorvel_exo_hydra.bin", ExoFirmwareImages::tivaImage(9));
    EXPECT_EQ(settings.updateFileFor(ExoCardType::Hydra, CardUpdateTarget::Tiva)->version(), 9u);
}

TEST_F(ExoSettingsTest, MicrocontrollerImageWithItsVersion)
{
    // 0x2A is the 42 expected below, both from the opened image and from the static version query.
    const QByteArray content = ExoFirmwareImages::tivaImage(0x2A);
    images.write("quorvel_exo_madi.bin", content);

    // Both card types map to quorvel_exo_madi.bin, so the one file written above must serve them
    // both.
    for (ExoCardType type : {ExoCardType::Madi, ExoCardType::MadiCat5}) {
        SCOPED_TRACE(int(type));
        EXPECT_TRUE(settings.hasUpdateFileFor(type, CardUpdateTarget::Tiva));
        auto image = settings.updateFileFor(type, CardUpdateTarget::Tiva);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->version(), 42u);
        EXPECT_EQ(image->versionText(), "");
        EXPECT_EQ(image->size(), content.size());
        // Finding the version means reading into the file, yet the caller must get the image at
        // its start, or the first bytes would never reach the card.
        EXPECT_EQ(image->position(), 0);
        // The marker and version are part of what is written to the card: nothing is cut off,
        // unlike a rack image, whose header is skipped.
        EXPECT_EQ(readAll(*image), content.toStdString());
        EXPECT_EQ(image->position(), content.size());
    }
    EXPECT_EQ(ExoSettings::getTivaFileVersionFor(ExoCardType::Madi), 42u);
}

// With no file present the queries answer with a false, a null pointer, a version of 0 or an empty
// date. Callers therefore have to read version 0 as "none known", not as a real version.
TEST_F(ExoSettingsTest, MissingImagesAreNoError)
{
    EXPECT_FALSE(settings.hasUpdateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
    EXPECT_FALSE(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
    EXPECT_FALSE(settings.hasUpdateFileFor(ExoCardType::Madi, CardUpdateTarget::Fpga));
    EXPECT_FALSE(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Fpga));
    EXPECT_FALSE(settings.hasUpdateFileFor(V2424RackType::K7Stage));
    EXPECT_FALSE(settings.updateFileFor(V2424RackType::K7Stage));
    EXPECT_EQ(ExoSettings::getTivaFileVersionFor(ExoCardType::Madi), 0u);
    EXPECT_EQ(ExoSettings::getTivaFileVersionFor(QStringLiteral("/no/such/image")), 0u);
    EXPECT_EQ(ExoSettings::getFpgaFileVersion(ExoCardType::Madi), QString());
    EXPECT_EQ(ExoSettings::getV2424RackFileVersionFor(V2424RackType::K7Stage), 0u);
}

TEST_F(ExoSettingsTest, VersionByteMustLieInsideTheImage)
{
    struct Case
    {
        const char* what;
        QByteArray content;
        // The raw byte value, not a parsed number: the text "version 1" gives '1', which is 49.
        std::uint32_t version;
    };
    // The version is the byte two past the end of the marker's last letter, with any separator
    // between. In the first case the marker fills bytes 2 to 8, the separator is byte 9 and the
    // version byte 10, the last of 11; 0xff must come out as 255, not as a negative number. In
    // "abc version:" the version would be byte 12 of a 12-byte file, so the answer is 0.
    const Case cases[] = {
        {"marker, separator and version", QByteArray("..version:\xff", 11), 255},
        {"only the first marker counts", QByteArray("version 1 version 2"), '1'},
        {"no marker", QByteArray("versio 5"), 0},
        {"marker at the end", QByteArray("abc version"), 0},
        {"separator but no version byte", QByteArray("abc version:"), 0},
        {"empty image", QByteArray(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = images.write("quorvel_exo_mic.bin", c.content);
        // The same file is asked for by path and by card type; both ways must use the same scan.
        EXPECT_EQ(ExoSettings::getTivaFileVersionFor(path), c.version);
        EXPECT_EQ(ExoSettings::getTivaFileVersionFor(ExoCardType::MicIn), c.version);
    }
}

TEST_F(ExoSettingsTest, VersionsAreReadFromTheStartOfAnImageOnly)
{
    // Images of 3 GiB (sparse files), with the version or date near the start: more than
    // any image can be read at once, so only reading no further than the version works.
    constexpr qint64 Huge = qint64(3) << 30;
    // Writes the head and then stretches the file to its full size. The added part takes up little
    // or no disk space where sparse files are supported. Gives false if the file system refuses,
    // so the test can be skipped rather than fail for lack of room.
    const auto huge = [this](const char* name, const QByteArray& head) {
        const QString path = images.write(QString::fromLatin1(name), head);
        QFile file(path);
        return file.resize(Huge) && QFileInfo(path).size() == Huge;
    };
    if (!huge("quorvel_exo_mic.bin", ExoFirmwareImages::tivaImage(0x21))
        || !huge("quorvel_exo_mic_fpga.bit", ExoFirmwareImages::fpgaImage("2023/05/06")))
        GTEST_SKIP() << "no room for sparse files of 3 GiB";
    EXPECT_EQ(ExoSettings::getTivaFileVersionFor(ExoCardType::MicIn), 0x21u);
    EXPECT_EQ(ExoSettings::getFpgaFileVersion(ExoCardType::MicIn), QStringLiteral("2023/05/06"));
    const auto image = settings.updateFileFor(ExoCardType::MicIn, CardUpdateTarget::Tiva);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->version(), 0x21u);
    // 3 GiB is 3221225472 bytes, more than a signed 32-bit number can hold, so the size must be
    // carried in 64 bits all the way. It is still below the largest size accepted for an image.
    EXPECT_EQ(image->size(), Huge);
}

TEST_F(ExoSettingsTest, AVersionOrDateSplitAcrossTheReadBlocksIsFound)
{
    // Blocks are 64 KiB: the marker, or the date field, starts a few bytes before the end
    // of the first block, and only the first one counts.
    for (int before : {1, 3, 6, 7, 8, 12}) {
        // The number of bytes left in the first block when the marker starts. With 1 only the "v"
        // is in it; with 7 the marker just fits and the separator opens the next block; with 8
        // only the version byte is in the next block. With 12 the first version is complete and
        // the second marker is the one that is split, and it must not win.
        SCOPED_TRACE(before);
        const QByteArray lead(65536 - before, '.');
        images.write("quorvel_exo_mic.bin", lead + QByteArray("version:\x2a version:\x2b"));
        EXPECT_EQ(ExoSettings::getTivaFileVersionFor(ExoCardType::MicIn), 0x2Au);
        // The date is found by its first slash and begins four bytes before it. With 3 bytes left,
        // "202" ends the first block and "4/" opens the second, so the scan must still have the
        // end of the block before.
        images.write("quorvel_exo_mic_fpga.bit", lead + QByteArray("2024/07/08\0 2025/01/01"));
        EXPECT_EQ(ExoSettings::getFpgaFileVersion(ExoCardType::MicIn), QStringLiteral("2024/07/08"));
    }
    // A marker whose version byte would be the first byte past the end is none.
    images.write("quorvel_exo_mic.bin", QByteArray(65536 - 7, '.') + QByteArray("version"));
    EXPECT_EQ(ExoSettings::getTivaFileVersionFor(ExoCardType::MicIn), 0u);
    // The date field is ten bytes and only nine are there. It would start at 65534 and end at
    // 65544, one byte past the end of the file, so no part of it is returned.
    images.write("quorvel_exo_mic_fpga.bit", QByteArray(65536 - 2, '.') + QByteArray("2024/07/0"));
    EXPECT_EQ(ExoSettings::getFpgaFileVersion(ExoCardType::MicIn), QString());
}

// The reverse of a microcontroller image: the text holds the date and the number stays 0.
TEST_F(ExoSettingsTest, FpgaImageWithItsDate)
{
    const QByteArray content = ExoFirmwareImages::fpgaImage("2019/02/28");
    images.write("quorvel_exo_madi_fpga.bit", content);

    auto image = settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Fpga);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->versionText(), "2019/02/28");
    EXPECT_EQ(image->version(), 0u);
    EXPECT_EQ(image->size(), content.size());
    EXPECT_TRUE(settings.hasUpdateFileFor(ExoCardType::MadiCat5, CardUpdateTarget::Fpga));
    EXPECT_EQ(ExoSettings::getFpgaFileVersion(ExoCardType::MadiCat5), QStringLiteral("2019/02/28"));
}

TEST_F(ExoSettingsTest, DateFieldMustLieInsideTheImage)
{
    struct Case
    {
        const char* what;
        QByteArray content;
        QString date;
    };
    // The field is ten bytes starting four before the first slash. In the first case the slash is
    // byte 5, so the field is bytes 1 to 10, and the zero at byte 9 cuts it to "2019/2/1"; the
    // explicit length of 12 keeps that zero in the array. In "ab/2019/02/28" the field would start
    // at -2, and the later slashes are not tried. In "xx2019/02" it would end at 12 in a file of 9
    // bytes.
    const Case cases[] = {
        {"cut at the first zero byte", QByteArray("x2019/2/1\0zz", 12), "2019/2/1"},
        {"taken from the first slash", QByteArray("ab2020/01/02 and 2021/03/04"), "2020/01/02"},
        {"slash among the first four bytes", QByteArray("ab/2019/02/28"), ""},
        {"field running past the end", QByteArray("xx2019/02"), ""},
        {"field ending at the end", QByteArray("2019/02/28"), "2019/02/28"},
        {"no slash", QByteArray("20190228"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        images.write("quorvel_exo_aes_fpga.bit", c.content);
        EXPECT_EQ(ExoSettings::getFpgaFileVersion(ExoCardType::Aes), c.date);
    }
}

TEST_F(ExoSettingsTest, CardTypesWithoutAnFpgaImageHaveNone)
{
    // With the user folder present the empty name would look up the folder itself.
    images.write("quorvel_exo.bin", ExoFirmwareImages::tivaImage(3));
    // The four types share the general microcontroller image, so one written file answers the Tiva
    // checks for them all while the FPGA checks find nothing.
    for (int type : {0, 28, 35, 36}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(settings.hasUpdateFileFor(ExoCardType(type), CardUpdateTarget::Fpga));
        EXPECT_FALSE(settings.updateFileFor(ExoCardType(type), CardUpdateTarget::Fpga));
        EXPECT_TRUE(settings.hasUpdateFileFor(ExoCardType(type), CardUpdateTarget::Tiva));
        EXPECT_EQ(settings.updateFileFor(ExoCardType(type), CardUpdateTarget::Tiva)->version(), 3u);
    }
    // Every target but the microcontroller uses the FPGA column, with neither version nor date.
    images.write("quorvel_exo_amm_fpga.bit", ExoFirmwareImages::fpgaImage("2020/05/05"));
    auto rackTarget = settings.updateFileFor(ExoCardType::Amm, CardUpdateTarget::Rack);
    ASSERT_TRUE(rackTarget);
    EXPECT_EQ(rackTarget->version(), 0u);
    EXPECT_EQ(rackTarget->versionText(), "");
}

// Size and position count from the first byte after the header, so an updater can treat the
// payload as if it were the whole file.
TEST_F(ExoSettingsTest, RackImageIsReadPastItsHeader)
{
    images.write("v2424_rack_k8_fw.bin", ExoFirmwareImages::rackImage(1, 2, "ab"));

    EXPECT_TRUE(settings.hasUpdateFileFor(V2424RackType::K8Wall));
    auto image = settings.updateFileFor(V2424RackType::K8Wall);
    ASSERT_TRUE(image);
    // The two version bytes are joined high byte first: 1 * 256 + 2 = 258.
    EXPECT_EQ(image->version(), 258u);
    EXPECT_EQ(image->versionText(), "");
    EXPECT_EQ(image->size(), 2);
    EXPECT_EQ(image->position(), 0);
    EXPECT_FALSE(image->atEnd());
    EXPECT_EQ(readAll(*image), "ab");
    EXPECT_TRUE(image->atEnd());
    EXPECT_EQ(image->position(), 2);

    EXPECT_FALSE(settings.hasUpdateFileFor(V2424RackType::K7Stage));
    // Type 3 has an empty file name, and the firmware folder exists by now, so this also shows
    // that the folder itself is not taken for an image.
    EXPECT_FALSE(settings.hasUpdateFileFor(V2424RackType(3)));
    EXPECT_FALSE(settings.updateFileFor(V2424RackType(3)));
}

TEST_F(ExoSettingsTest, RackVersionFromTheHeader)
{
    struct Case
    {
        const char* what;
        QByteArray content;
        std::uint32_t version;
    };
    // The version is byte 8 times 256 plus byte 9. For 0x01 and 0x80 that is 256 + 128 = 384; with
    // signed bytes it would be 256 - 128 = 128. The header-only case has the bytes 1 and 2 in
    // place and still gives 0, because a file with no payload has no version that counts.
    const Case cases[] = {
        {"bytes 8 and 9", ExoFirmwareImages::rackImage(1, 2, "x"), 258},
        // Read unsigned, as the rack reports its own version: 1.128 is 384.
        {"high bytes unsigned", ExoFirmwareImages::rackImage(char(0x01), char(0x80), "x"), 384},
        {"both bytes high", ExoFirmwareImages::rackImage(char(0xff), char(0xff), "x"), 65535},
        {"header only", ExoFirmwareImages::rackImage(1, 2, ""), 0},
        {"shorter than the header", QByteArray(100, '\x01'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = images.write("v2424_rack_k7_fw.bin", c.content);
        EXPECT_EQ(ExoSettings::getV2424RackFileVersionFor(path), c.version);
        EXPECT_EQ(ExoSettings::getV2424RackFileVersionFor(V2424RackType::K7Stage), c.version);
    }

}

TEST_F(ExoSettingsTest, AnImageWithNothingAfterItsHeaderIsNoImage)
{
    struct Case
    {
        const char* what;
        const char* name;
        QByteArray content;
        const char* reason;
    };
    // The reason differs by kind: without a header the file is simply empty, while a rack image is
    // judged against its 128 header bytes, so 128 bytes and 100 bytes both leave nothing to write.
    const Case cases[] = {
        {"empty microcontroller image", "quorvel_exo_madi.bin", QByteArray(), "it is empty."},
        {"empty FPGA image", "quorvel_exo_madi_fpga.bit", QByteArray(), "it is empty."},
        {"rack header only", "v2424_rack_k7_fw.bin", ExoFirmwareImages::rackImage(1, 2, ""),
         "it is 128 bytes long and holds nothing after its header of 128 bytes."},
        {"rack image shorter than its header", "v2424_rack_k7_fw.bin", QByteArray(100, '\x01'),
         "it is 100 bytes long and holds nothing after its header of 128 bytes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = images.write(c.name, c.content);
        // Started afresh in each pass, after the image is written, so it holds only what the
        // queries below log.
        LogCapture logs;
        EXPECT_FALSE(settings.hasUpdateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
        EXPECT_FALSE(settings.hasUpdateFileFor(ExoCardType::Madi, CardUpdateTarget::Fpga));
        EXPECT_FALSE(settings.hasUpdateFileFor(V2424RackType::K7Stage));
        EXPECT_FALSE(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
        EXPECT_FALSE(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Fpga));
        EXPECT_FALSE(settings.updateFileFor(V2424RackType::K7Stage));
        // Two of the six queries meet the bad file, one asking whether it exists and one opening
        // it, yet a single warning is expected. The other four find no file and must stay silent,
        // as a missing image is normal.
        EXPECT_EQ(logs.messages(QtWarningMsg),
                  QStringList{"Firmware file " + path + " is not used: " + QString::fromLatin1(c.reason)});
        // Without this the image would still be there in the next case and add its own warning to
        // that case's log.
        QFile::remove(path);
    }

    // Chosen for an update, an empty file is refused as well.
    const QString chosen = images.writeElsewhere("chosen.bin", QByteArray());
    LogCapture logs;
    EXPECT_FALSE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, chosen));
    EXPECT_EQ(logs.messages(QtWarningMsg), QStringList{"Firmware file " + chosen + " is not used: it is empty."});
    EXPECT_FALSE(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
}

// A microcontroller image carries its version after the marker "version" and one separating
// byte; a file without one, whether found or chosen, is not written to a card as its
// firmware, and the log names the file and what it lacks.
TEST_F(ExoSettingsTest, AMicrocontrollerImageWithoutAVersionMarkerIsNoImage)
{
    const QString lacks = QStringLiteral(" is not used: it holds no version marker (\"version\", one separating byte "
                                         "and a version other than 0).");
    struct Case
    {
        const char* what;
        QByteArray content;
    };
    // The first literal is split after \x7f because the E that follows is a hex digit and would be
    // taken into the escape. The last case needs its length of 27: without it the array would end
    // at the zero byte and be the same as the case before it.
    const Case cases[] = {
        {"no marker", QByteArray("\x7f" "ELF a program of the host, not a card's firmware")},
        {"marker without its version byte", QByteArray("firmware version:")},
        {"version 0", QByteArray("firmware version:\0 and more", 27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = images.write("quorvel_exo_madi.bin", c.content);
        {
            // The inner block ends this capture before the next one starts, so the warnings for
            // the found file and for the chosen file are checked separately.
            LogCapture logs;
            EXPECT_FALSE(settings.hasUpdateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
            EXPECT_FALSE(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
            EXPECT_EQ(logs.messages(QtWarningMsg), QStringList{"Firmware file " + path + lacks});
        }
        // With the found image gone, the null result further down can only mean that the refused
        // choice was not kept.
        QFile::remove(path);

        const QString chosen = images.writeElsewhere("chosen.bin", c.content);
        LogCapture logs;
        EXPECT_FALSE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, chosen));
        EXPECT_EQ(logs.messages(QtWarningMsg), QStringList{"Firmware file " + chosen + lacks});
        EXPECT_FALSE(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
    }
    // An FPGA image carries no version of its own: its date is read from the shipped image.
    const QString fpga = images.writeElsewhere("chosen.bit", QByteArray("bitstream"));
    EXPECT_TRUE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Fpga, fpga));
}

TEST_F(ExoSettingsTest, ChosenImageStandsInUntilRemoved)
{
    images.write("quorvel_exo_madi.bin", ExoFirmwareImages::tivaImage(0x2A));
    // The added text gives this image a different length from the shipped one, so the size as well
    // as the version shows which was opened.
    const QString chosen = images.writeElsewhere("chosen.bin", ExoFirmwareImages::tivaImage(0x30, "other "));

    ASSERT_TRUE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, chosen));
    auto image = settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->version(), 0x30u);
    EXPECT_EQ(image->size(), ExoFirmwareImages::tivaImage(0x30, "other ").size());
    // Only the card type and target it was chosen for, and not the shipped version.
    EXPECT_EQ(settings.updateFileFor(ExoCardType::MadiCat5, CardUpdateTarget::Tiva)->version(), 42u);
    EXPECT_EQ(ExoSettings::getTivaFileVersionFor(ExoCardType::Madi), 42u);

    const QString another = images.writeElsewhere("another.bin", ExoFirmwareImages::tivaImage(0x31));
    // A second choice does not replace the first: it is refused, and version 0x30 stays in use. To
    // change the file, a caller must first remove the override, as the lines below do.
    EXPECT_FALSE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, another));
    EXPECT_EQ(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva)->version(), 0x30u);

    settings.removeOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva);
    EXPECT_EQ(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva)->version(), 42u);
    EXPECT_TRUE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, another));
    EXPECT_EQ(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva)->version(), 0x31u);
}

TEST_F(ExoSettingsTest, RefusesAMissingChosenImage)
{
    // A missing file, the path of the firmware folder and an empty path are each refused at the
    // time of choosing, and the last check shows that none of them left anything behind.
    EXPECT_FALSE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, images.path("missing.bin")));
    EXPECT_FALSE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, images.path(".firmware")));
    EXPECT_FALSE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, QString()));
    EXPECT_FALSE(settings.hasUpdateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
}

TEST_F(ExoSettingsTest, ChosenFpgaImageKeepsTheShippedDate)
{
    images.write("quorvel_exo_madi_fpga.bit", ExoFirmwareImages::fpgaImage("2019/02/28"));
    // The two dates have the same length, so the extra text is what makes the size tell the chosen
    // image from the shipped one.
    const QByteArray chosenContent = ExoFirmwareImages::fpgaImage("2024/12/24") + "longer";
    const QString chosen = images.writeElsewhere("chosen.bit", chosenContent);
    ASSERT_TRUE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Fpga, chosen));

    auto image = settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Fpga);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), chosenContent.size()) << "the chosen image is written";
    EXPECT_EQ(image->versionText(), "2019/02/28") << "the date still comes from the shipped image";

    // A chosen image stands in even for a card type without an FPGA image of its own.
    ASSERT_TRUE(settings.setOverrideFirmwareFile(ExoCardType::Optocore, CardUpdateTarget::Fpga, chosen));
    EXPECT_TRUE(settings.hasUpdateFileFor(ExoCardType::Optocore, CardUpdateTarget::Fpga));
    ASSERT_TRUE(settings.updateFileFor(ExoCardType::Optocore, CardUpdateTarget::Fpga));
    // The text is empty because this card type has no shipped image to take a date from; the date
    // inside the chosen file is not used.
    EXPECT_EQ(settings.updateFileFor(ExoCardType::Optocore, CardUpdateTarget::Fpga)->versionText(), "");
}

TEST_F(ExoSettingsTest, FixedSwitchesAndTheConsoleRackSetting)
{
    EXPECT_TRUE(settings.reportInputSamplerate());
    EXPECT_EQ(settings.maxCardUpdateRetryCount(), 5);
    EXPECT_TRUE(settings.forceDante6496AutoSrc());
    EXPECT_TRUE(settings.updateMadiSettingsOnSampleRateChange());
    EXPECT_FALSE(settings.forceMadiFormatFromHost());
    // No Optocore image is on offer, so callers have to be ready for false and a null pointer with
    // these update types.
    EXPECT_FALSE(settings.hasUpdateFileFor(OptocoreUpdateType::Image0));
    EXPECT_FALSE(settings.updateFileFor(OptocoreUpdateType::Image1));

    EXPECT_FALSE(settings.automaticV2424RackUpdateEnabled());
    // Changed after the settings were built: the switch must be read from the console settings on
    // each call, not copied at the start.
    consoleSettings->rackUpdate = true;
    EXPECT_TRUE(settings.automaticV2424RackUpdateEnabled());
}

// The arguments are the path, the version, the version text and the number of header bytes to
// skip. Version and text are handed back as given, since the file here holds only digits; finding
// them is left to ExoSettings.
TEST(FirmwareFileTest, OpensOnlyAnImageThatReachesItsPayload)
{
    ExoFirmwareImages images;
    const QString path = images.write("image.bin", "0123456789");

    FirmwareFile fromStart(path, 3, "date", 0);
    ASSERT_TRUE(fromStart.open());
    EXPECT_EQ(fromStart.version(), 3u);
    EXPECT_EQ(fromStart.versionText(), "date");
    EXPECT_EQ(fromStart.size(), 10);

    // Skipping 4 of the 10 bytes leaves a size of 6. Position 0 then means byte 4 of the file, so
    // the first read gives "4567" and moves the position to 4.
    FirmwareFile pastHeader(path, 0, "", 4);
    ASSERT_TRUE(pastHeader.open());
    EXPECT_EQ(pastHeader.size(), 6);
    EXPECT_EQ(pastHeader.position(), 0);
    char buffer[4] = {};
    EXPECT_EQ(pastHeader.read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "4567");
    EXPECT_EQ(pastHeader.position(), 4);

    // A header of 11 bytes is longer than the 10-byte file, so there is no payload to reach and
    // opening fails.
    EXPECT_FALSE(FirmwareFile(path, 0, "", 11).open());
    EXPECT_FALSE(FirmwareFile(images.path("missing.bin"), 0, "", 0).open());
}

// Chosen images, and images in the firmware folder, that are a FIFO, a device or a file
// larger than any image are neither offered nor opened, and nothing waits for them: a FIFO
// opened for reading would hold the thread until someone wrote to it. Only a bound lets
// go of the FIFO should an open block on it.
TEST_F(ExoSettingsTest, ImagesThatAreNoRegularFilesWithinTheBoundAreNotRead)
{
    using namespace ChosenFileFixtures;
    const QString fifo = images.path("fifo");
    ASSERT_TRUE(makeFifo(fifo));
    // Each case makes its file twice, once as the chosen image and once under the shipped name in
    // the firmware folder, so both ways in are tested. The first two are links, so a check has to
    // look at what the link leads to and not at the link itself. Reading /dev/zero would not block
    // but would never come to an end.
    const struct
    {
        const char* name;
        std::function<bool(const QString&)> make;
    } cases[] = {
        {"fifo", [&](const QString& path) { return makeLink(path, fifo); }},
        {"zero", [](const QString& path) { return makeLink(path, "/dev/zero"); }},
        {"huge", [](const QString& path) {
             // One byte more than any image.
             return makeSparse(path, (qint64(1) << 32) - 65535, ExoFirmwareImages::tivaImage(9));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString chosen = images.path(QString("chosen-") + c.name + ".bin");
        ASSERT_TRUE(c.make(chosen));
        const QString inFolder = images.path(".firmware/quorvel_exo_madi.bin");
        // The cases share this name, so what the previous one left there has to go before the next
        // can be made.
        QFile::remove(inFolder);
        ASSERT_TRUE(c.make(inFolder));
        LogCapture logs;
        QElapsedTimer clock;
        clock.start();
        {
            // If an open does block on the FIFO, it is let go after five seconds and the test
            // fails on the four-second limit below instead of hanging. The two times must stay in
            // this order: with a release before the limit, a blocked open could pass unnoticed.
            FifoRelease release(fifo, std::chrono::seconds(5));
            EXPECT_FALSE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, chosen));
            EXPECT_FALSE(settings.hasUpdateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
            EXPECT_FALSE(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
            EXPECT_FALSE(FirmwareFile(chosen, 0, "", 0).open());
        }
        EXPECT_LT(clock.elapsed(), 4000);
        if (QString(c.name) == "huge") {
            // Looks for the message among others rather than comparing the whole log, because the
            // copy in the firmware folder is just as large and can be reported too.
            EXPECT_TRUE(logs.messages(QtWarningMsg).contains(
                "Firmware file " + chosen + " is not used: it is 4294901761 bytes long, more than the 4294901760 "
                "bytes such a file can have"))
                << logs.messages().join('\n').toStdString();
        }
    }
}

// A microcontroller image that is nothing but its version marker (the marker, one separator
// and the version) has nothing to write to a card: found, it is not offered; chosen, it is
// refused with that reason.
TEST_F(ExoSettingsTest, AMicrocontrollerImageOfNothingButItsVersionMarkerIsNoImage)
{
    // The separator here is a zero byte, so the length of 9 has to be given: seven letters, the
    // separator and the version. It also shows that the separator need not be a colon.
    const QByteArray markerOnly("version\0\x05", 9);
    const QString reason = QStringLiteral("it holds nothing but its version marker (\"version\", one separating byte and "
                                          "the version): there is nothing to write to a card.");
    const QString path = images.write("quorvel_exo_madi.bin", markerOnly);
    {
        LogCapture logs;
        // The version query still answers 5 for a file that is then refused, so a version other
        // than 0 does not by itself mean there is an image to write.
        EXPECT_EQ(ExoSettings::getTivaFileVersionFor(path), 5u);
        EXPECT_FALSE(settings.hasUpdateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
        EXPECT_FALSE(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
        EXPECT_EQ(logs.messages(QtWarningMsg), QStringList{"Firmware file " + path + " is not used: " + reason});
    }
    QFile::remove(path);

    const QString chosen = images.writeElsewhere("chosen.bin", markerOnly);
    QString refusal;
    // The optional last argument receives the bare reason, without the file name and the "is not
    // used" that the log puts before it.
    EXPECT_FALSE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, chosen, &refusal));
    EXPECT_EQ(refusal, reason);
    EXPECT_FALSE(settings.updateFileFor(ExoCardType::Madi, CardUpdateTarget::Tiva));
    // One byte more is something to write.
    const QString longer = images.writeElsewhere("longer.bin", markerOnly + '\x7f');
    EXPECT_TRUE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, longer, &refusal));
}

// A chosen image that cannot be used says why, as the log does; only another image standing
// in for the same card type and target is no fault of the file.
TEST_F(ExoSettingsTest, ARefusedChosenImageGivesTheReason)
{
    using namespace ChosenFileFixtures;
    const QString fifo = images.path("fifo");
    ASSERT_TRUE(makeFifo(fifo));
    // The files are written while the table is being built, so they are all in place before the
    // first case runs. The reason for a missing file is the system's own error text, the others
    // are worded by the check that refused it.
    const struct
    {
        const char* what;
        QString path;
        CardUpdateTarget target;
        QString reason;
    } cases[] = {
        {"missing", images.path("missing.bin"), CardUpdateTarget::Tiva, "No such file or directory"},
        {"fifo", fifo, CardUpdateTarget::Fpga, "it is not a regular file"},
        {"empty", images.writeElsewhere("empty.bit", QByteArray()), CardUpdateTarget::Fpga, "it is empty."},
        {"no marker", images.writeElsewhere("plain.bin", "a program"), CardUpdateTarget::Tiva,
         "it holds no version marker (\"version\", one separating byte and a version other than 0)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString refusal;
        EXPECT_FALSE(settings.setOverrideFirmwareFile(ExoCardType::Madi, c.target, c.path, &refusal));
        EXPECT_EQ(refusal, c.reason);
    }
    const QString first = images.writeElsewhere("first.bin", ExoFirmwareImages::tivaImage(3));
    const QString second = images.writeElsewhere("second.bin", ExoFirmwareImages::tivaImage(4));
    QString refusal;
    ASSERT_TRUE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, first, &refusal));
    EXPECT_FALSE(settings.setOverrideFirmwareFile(ExoCardType::Madi, CardUpdateTarget::Tiva, second, &refusal));
    // An empty reason with a false result is how a caller can tell that another choice is in the
    // way, so that it does not blame the file.
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
}

// The version scans read the very file they checked: a FIFO swapped, again and again, with an
// image under the image's own name is refused when it is the one opened, and never waited
// for. In a child process, where a scan blocked on the FIFO is seen as one that does not end.
TEST_F(ExoSettingsTest, AFifoSwappedOverAnImageIsNeverWaitedFor)
{
    const QString fifo = images.path("fifo");
    ASSERT_TRUE(ChosenFileFixtures::makeFifo(fifo));
    const QString tiva = images.write("quorvel_exo_madi.bin", ExoFirmwareImages::tivaImage(7));
    const QString rack = images.write("v2424_rack_k7_fw.bin", ExoFirmwareImages::rackImage(1, 2, "payload"));
    // The function runs in the child and its returned text becomes the answer. A scan stuck on the
    // FIFO would hold up only the child, which is given ten seconds for about one and a half
    // seconds of work.
    const ChildProcess::Outcome outcome = ChildProcess::run(
        [&] {
            // Every refusal is logged; thousands of lines say nothing here.
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
            std::atomic<bool> done{false};
            std::thread swapper([&] {
                const QByteArray swapped = QFile::encodeName(fifo);
                const QByteArray names[] = {QFile::encodeName(tiva), QFile::encodeName(rack)};
                // The exchange is atomic, so both names exist at every moment. Taking turns moves
                // three files round three names: after the first swap the FIFO is under the first
                // image's name, and after the second the rack's name holds the microcontroller
                // image. It takes six swaps to get back to the start, so a scan may meet the right
                // image, the wrong one or the FIFO.
                for (unsigned i = 0; !done; ++i)
                    ::renameat2(AT_FDCWD, swapped.constData(), AT_FDCWD, names[i % 2].constData(), RENAME_EXCHANGE);
            });
            int regular = 0;
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 1500) {
                // Only scans that met the right image are counted. Another result is no failure,
                // since at that moment the name may have stood for the FIFO or for the other
                // image.
                regular += ExoSettings::getTivaFileVersionFor(tiva) == 7;
                regular += ExoSettings::getV2424RackFileVersionFor(rack) == 258;
            }
            // Must come before the join: the swapper runs until it sees this flag, so joining
            // first would wait for ever.
            done = true;
            swapper.join();
            // At least one good read is required; otherwise code that refused every file would
            // pass this test as well.
            return std::string(regular > 0 ? "read" : "never read");
        },
        std::chrono::seconds(10));
    // The swapping can stop with the FIFO under either image's name, so both names are released.
    ChosenFileFixtures::releaseFifo(tiva);
    ChosenFileFixtures::releaseFifo(rack);
    EXPECT_EQ(outcome.status, "exit 0");
    EXPECT_EQ(outcome.answer, "read");
}
