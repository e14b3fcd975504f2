/*
 * Checks the values a section shows to the user interface: firmware version, temperature and
 * update progress. Each setter compares with the stored value and signals only a difference, so
 * repeated status replies cause no extra notifications.
 */
#include "worksurface/surface/SectionInfoModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;

TEST(SectionInfoModelTest, ReportsEachValueOnlyOnAChange)
{
    SectionInfoModel model(1);
    QSignalSpy version(&model, &SectionInfoModel::versionChanged);
    QSignalSpy temperature(&model, &SectionInfoModel::temperatureChanged);
    QSignalSpy updating(&model, &SectionInfoModel::updatingChanged);
    QSignalSpy progress(&model, &SectionInfoModel::updateProgressChanged);

    // The temperature byte is read as signed: 200 - 256 = -56.
    model.updateInfo(34, 200);
    EXPECT_EQ(model.version(), 34);
    EXPECT_EQ(model.temperature(), -56);
    model.updateInfo(34, 200);
    model.updateInfo(34, 31);
    EXPECT_EQ(version.count(), 1);
    EXPECT_EQ(temperature.count(), 2);
    EXPECT_EQ(model.property("temperature").toInt(), 31);

    model.setUpdating(true);
    model.setUpdating(true);
    model.setUpdateProgress(40);
    model.setUpdateProgress(40);
    EXPECT_EQ(updating.count(), 1);
    EXPECT_EQ(progress.count(), 1);
    model.setUpdateProgress(150);
    EXPECT_EQ(model.updateProgress(), 100);
    model.setUpdateProgress(40);
    // Ending the update sets the progress to 100 by itself. The four signals are 40, 100 (limited
    // from 150), 40 again and this 100.
    model.setUpdating(false);
    EXPECT_FALSE(model.updating());
    EXPECT_EQ(model.updateProgress(), 100);
    EXPECT_EQ(progress.count(), 4);
}
