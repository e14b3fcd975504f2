/*
 * Checks the rows StorageModel shows for a list of volumes, and how FileSystemMonitor keeps that
 * model in step with what is mounted. The monitor takes its volumes from the machine or from a
 * function given by the test. Each refresh() compares the current volumes with the earlier ones,
 * and a difference resets the model and logs what came or went.
 */
#include "app/FileSystemMonitor.h"
#include "app/StorageModel.h"

#include "tests/support/LogCapture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStorageInfo>

#include <gtest/gtest.h>

namespace {

using Volume = StorageModel::Volume;

QVariant roleValue(const StorageModel& model, int row, const char* role)
{
    // The role is looked up by its name; key() gives 0, which is Qt::DisplayRole, for a name the
    // model does not have.
    return model.data(model.index(row), model.roleNames().key(role));
}

TEST(StorageModelTest, RowsShowRootPathNameAndTheInternalVolume)
{
    StorageModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setVolumes({{QStringLiteral("/media/sda3"), QStringLiteral("Internal")},
                      {QStringLiteral("/media/usb0"), QStringLiteral("STICK")}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(roleValue(model, 0, "rootPath").toString(), QStringLiteral("/media/sda3"));
    EXPECT_EQ(roleValue(model, 0, "displayName").toString(), QStringLiteral("Internal"));
    EXPECT_TRUE(roleValue(model, 0, "isInternal").toBool());
    EXPECT_EQ(roleValue(model, 1, "rootPath").toString(), QStringLiteral("/media/usb0"));
    EXPECT_FALSE(roleValue(model, 1, "isInternal").toBool());
    // The path must match exactly: neither a shorter path nor the same one with a trailing slash
    // counts as internal.
    EXPECT_FALSE(StorageModel::isInternal(QStringLiteral("/media/sda")));
    EXPECT_FALSE(StorageModel::isInternal(QStringLiteral("/media/sda3/")));
    // With two rows, 0 and 1, row 2 is the first one past the end and must give an invalid value.
    EXPECT_FALSE(model.data(model.index(2), StorageModel::RootPathRole).isValid());
}

TEST(StorageModelTest, ThisMachineHasNoInternalVolume)
{
    FileSystemMonitor monitor;
    const StorageModel& model = *monitor.storageModel();
    // Keeps the loop below from passing merely because there are no rows.
    EXPECT_GT(model.rowCount(), 0);
    for (int row = 0; row < model.rowCount(); ++row) {
        SCOPED_TRACE(roleValue(model, row, "rootPath").toString().toStdString());
        EXPECT_FALSE(roleValue(model, row, "isInternal").toBool());
    }
}

TEST(StorageModelTest, MonitorResetsTheRowsOnceWhenTheVolumesChange)
{
    QList<Volume> volumes = {{QStringLiteral("/"), QStringLiteral("root")}};
    // The list is captured by reference, so a change to the local variable is what the monitor
    // finds at its next refresh(). The list is declared first and so outlives the monitor.
    FileSystemMonitor monitor([&] { return volumes; });
    StorageModel& model = *monitor.storageModel();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(model.rowCount(), 1);
    // Created after the monitor has filled the model, so the first fill is not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    LogCapture log;

    volumes << Volume{QStringLiteral("/media/usb0"), QStringLiteral("STICK")};
    monitor.refresh();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(log.messages(), QStringList(QStringLiteral("FileSystemMonitor: volume mounted: /media/usb0")));

    // The same volumes again change nothing.
    monitor.refresh();
    EXPECT_EQ(resets.count(), 1);

    // Drops the earlier "mounted" line, so the comparison below sees only what the removal logs.
    log.clear();
    volumes.removeFirst();
    monitor.refresh();
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(roleValue(model, 0, "rootPath").toString(), QStringLiteral("/media/usb0"));
    EXPECT_EQ(log.messages(), QStringList(QStringLiteral("FileSystemMonitor: volume removed: /")));
}

TEST(StorageModelTest, MachineVolumesAreMountedAndReady)
{
    const QList<Volume> volumes = FileSystemMonitor::mountedVolumes();
    EXPECT_FALSE(volumes.isEmpty());
    for (const Volume& volume : volumes) {
        // Asks Qt afresh about the path instead of relying on what the monitor's list implies.
        const QStorageInfo storage(volume.rootPath);
        EXPECT_TRUE(storage.isReady()) << qPrintable(volume.rootPath);
    }
}

} // namespace
