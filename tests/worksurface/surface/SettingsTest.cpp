/*
 * Checks what the settings derive from the surface model and where they find the firmware image.
 * Setting the mode decides the number of sections, the index of the master section and the serial
 * port of each section; the strip counts and the retry count stay the same. The image is looked
 * for in the home folder whenever its name is asked for, and an empty name means there is none to
 * use.
 */
#include "worksurface/surface/Settings.h"

#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ui/QtPrinters.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;

TEST(SettingsTest, EachModelHasItsSectionsAndPorts)
{
    Settings settings;
    EXPECT_EQ(settings.type(), SurfaceType::Hardware);
    EXPECT_EQ(settings.mode(), SurfaceMode::Unknown);
    EXPECT_TRUE(settings.debugEnabled());

    // The master is the last section, and 255 stands for no master. Section 7 exists on neither
    // model: M40 answers with an empty name, M60 with the port of its section 0, so a name alone
    // does not prove that the section exists.
    const struct
    {
        SurfaceMode mode;
        int sections;
        int master;
        QStringList ports; // sections 0, 1, 2 and 7
    } cases[] = {
        {SurfaceMode::M40, 2, 1, {"/dev/ttymxc1", "/dev/ttymxc2", "", ""}},
        {SurfaceMode::M60, 3, 2, {"/dev/ttymxc0", "/dev/ttymxc1", "/dev/ttymxc2", "/dev/ttymxc0"}},
        {SurfaceMode::Unknown, 0, 255, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        settings.setMode(c.mode);
        EXPECT_EQ(settings.sectionCount(), c.sections);
        EXPECT_EQ(settings.masterSectionIndex(), c.master);
        EXPECT_EQ((QStringList{settings.serialPortName(0), settings.serialPortName(1), settings.serialPortName(2),
                               settings.serialPortName(7)}),
                  c.ports);
        EXPECT_EQ(settings.stripCount(), 10);
        EXPECT_EQ(settings.masterStripCount(), 1);
        EXPECT_EQ(settings.masterSideRotaries(), 6);
        EXPECT_EQ(settings.sectionUpdateRetryCount(), 5);
    }
    settings.setType(SurfaceType::Software);
    settings.setDebugEnabled(false);
    EXPECT_EQ(settings.type(), SurfaceType::Software);
    EXPECT_FALSE(settings.debugEnabled());
}

TEST(SettingsTest, TheFirmwareImageIsLookedForInTheHomeFolder)
{
    // Set up before the first lookup, so that an image in the real home folder cannot change the
    // result.
    TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    Settings settings;
    // No image is built into the program.
    EXPECT_EQ(settings.updateBinaryFileName(), QString());

    ASSERT_TRUE(QDir(home.path()).mkpath(".firmware"));
    QFile image(home.filePath(".firmware/worksurface.bin"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    // The file stays empty: a regular file is accepted here without a look at its content. The
    // settings object is the one that found nothing before, so the earlier result is not kept.
    image.close();
    EXPECT_EQ(settings.updateBinaryFileName(), QDir(home.path()).absoluteFilePath(".firmware/worksurface.bin"));
}

// An image in the home folder that is a FIFO, a device or larger than any image is not used
// (reading a FIFO would hold the surface's thread until someone wrote to it); the reason is
// logged.
TEST(SettingsTest, AFirmwareImageThatIsNoRegularFileWithinTheBoundIsNotUsed)
{
    using namespace ChosenFileFixtures;
    TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(".firmware"));
    const QString image = home.filePath(".firmware/worksurface.bin");
    const QString fifo = home.filePath("fifo");
    ASSERT_TRUE(makeFifo(fifo));
    Settings settings;
    // Three images are refused in turn: a link to the FIFO, a link to a device whose reads never
    // end, and a file of 67108865 bytes, one more than 64 MiB.
    for (const QString& target : {fifo, QStringLiteral("/dev/zero"), QString()}) {
        SCOPED_TRACE(target.toStdString());
        // Clears the path for the next image. On a link this deletes the link and not what it
        // points to; the first time there is nothing to delete, so the result is not checked.
        QFile::remove(image);
        // Empty: one byte more than any image.
        ASSERT_TRUE(target.isEmpty() ? makeSparse(image, 64 * 1024 * 1024 + 1) : makeLink(image, target));
        // Made anew for each image, so that the count below is one warning per refusal and not a
        // running total.
        LogCapture logs;
        EXPECT_EQ(settings.updateBinaryFileName(), QString());
        EXPECT_EQ(logs.messages(QtWarningMsg).size(), 1);
    }
}
