/*
 * Tests the class that turns the session's brightness level, 0 to 255, into the value written to a
 * backlight directory. The fixture builds such a directory in a temporary folder with a maximum of
 * 1000, and FakeSession supplies the level and its change signal. Each test constructs
 * DisplayBrightness over that folder, sends levels by signal or through setLevel, then reads the
 * brightness file back. The maximum must be in place before the object is constructed, since the
 * constructor already reads it and applies the session's level.
 */
#include "app/DisplayBrightness.h"

#include "tests/support/FakeSession.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A stand-in for the display's sysfs PWM directory.
class DisplayBrightnessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pwm.isValid());
        writeFile(QStringLiteral("max_brightness"), "1000\n");
    }

    void writeFile(const QString& name, const QByteArray& contents)
    {
        QFile file(pwm.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QByteArray written() const
    {
        QFile file(pwm.filePath(QStringLiteral("brightness")));
        // The marker text tells a file that was not written from one that was written empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QTemporaryDir pwm;
    FakeSession session;
};

TEST_F(DisplayBrightnessTest, SessionLevelIsScaledToThePanelMaximum)
{
    DisplayBrightness brightness(&session, pwm.path());
    EXPECT_EQ(brightness.maxBrightness(), 1000);
    // The session's level is applied at once.
    EXPECT_EQ(written(), QByteArray("1000"));

    const struct
    {
        int level;
        // The result is level * 1000 / 255, rounded to nearest: 128 gives 501.96 and so 502, and 1
        // gives 3.92 and so 4, where truncation would give 3. Levels outside 0 to 255 are clamped
        // first, so 300 writes 1000 and -20 writes 0.
        const char* value;
    } cases[] = {{0, "0"}, {128, "502"}, {255, "1000"}, {300, "1000"}, {-20, "0"}, {1, "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        emit session.screenBrightnessChanged(c.level);
        EXPECT_EQ(written(), QByteArray(c.value));
    }
}

TEST_F(DisplayBrightnessTest, NoDirectoryOpensNothing)
{
    LogCapture log;
    DisplayBrightness brightness(&session, QString());
    EXPECT_EQ(brightness.maxBrightness(), 0);
    EXPECT_FALSE(brightness.setLevel(128));
    emit session.screenBrightnessChanged(128);
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(written(), QByteArray("<none>"));
}

TEST_F(DisplayBrightnessTest, UnusableMaximumIsLoggedAndNothingIsWritten)
{
    for (const QByteArray& maximum : {QByteArray("bright"), QByteArray("0"), QByteArray("-5"), QByteArray()}) {
        SCOPED_TRACE(maximum.toStdString());
        writeFile(QStringLiteral("max_brightness"), maximum);
        LogCapture log;
        DisplayBrightness brightness(&session, pwm.path());
        EXPECT_FALSE(brightness.setLevel(128));
        EXPECT_EQ(log.messages(QtWarningMsg),
                  QStringList(QStringLiteral("DisplayBrightness: no usable maximum brightness in ") + pwm.path()));
        EXPECT_EQ(written(), QByteArray("<none>"));
    }

    QTemporaryDir empty;
    LogCapture log;
    DisplayBrightness missing(&session, empty.path());
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 1);
    EXPECT_TRUE(log.messages(QtWarningMsg).value(0).startsWith(
        QStringLiteral("DisplayBrightness: cannot read the maximum brightness in ")));
}

TEST_F(DisplayBrightnessTest, UnwritableBrightnessIsLogged)
{
    // A directory named like the file cannot be opened for writing, which makes the write fail
    // whatever rights the test runs with.
    ASSERT_TRUE(QDir(pwm.path()).mkdir(QStringLiteral("brightness")));
    LogCapture log;
    DisplayBrightness brightness(&session, pwm.path());
    EXPECT_FALSE(brightness.setLevel(10));
    EXPECT_FALSE(log.messages(QtWarningMsg).isEmpty());
    EXPECT_TRUE(log.messages(QtWarningMsg).value(0).startsWith(QStringLiteral("DisplayBrightness: cannot set the backlight in ")));
}

} // namespace
