#include "ui/FileUtil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Kestrune::Core::HardwarePlatform;

namespace {

TEST(FileUtilTest, OnlyLocalFileUrlsOfExistingFilesExist)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("show.session")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const FileUtil util;
    EXPECT_TRUE(util.fileExists(QUrl::fromLocalFile(file.fileName())));
    const struct
    {
        const char* url;
        bool exists;
    } cases[] = {
        {"file:///no/such", false},
        {"http://x/y", false},
        {"", false},
        {"file:", false},
        // A plain path is no URL of a local file.
        {"/tmp", false},
        {"file:///tmp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(util.fileExists(QUrl(QString::fromLatin1(c.url))), c.exists);
    }
}

TEST(FileUtilTest, BuffersAreFlushedOnlyOnAConsole)
{
    EXPECT_FALSE(FileUtil::syncFor(HardwarePlatform::Desktop));
    EXPECT_TRUE(FileUtil::syncFor(HardwarePlatform::Console));
    // This build is the desktop software: sync() does nothing.
    EXPECT_EQ(Kestrune::Core::RunningPlatform, HardwarePlatform::Desktop);
    FileUtil::sync();
}

} // namespace
