/*
 * Offers a section's status to QML as read-only properties, each with its own change signal.
 * Values come in through the ISectionInfo functions, so the section can report without knowing
 * about QML.
 */
#pragma once

#include "worksurface/surface/ISectionInfo.h"

#include <QObject>
#include <QQmlParserStatus>

namespace Kestrune::Worksurface {

// Firmware version, temperature and update progress of one section, for the scene.
class SectionInfoModel : public QObject, public QQmlParserStatus, public ISectionInfo
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool updating READ updating NOTIFY updatingChanged)
    Q_PROPERTY(int updateProgress READ updateProgress NOTIFY updateProgressChanged)
    Q_PROPERTY(int version READ version NOTIFY versionChanged)
    Q_PROPERTY(int temperature READ temperature NOTIFY temperatureChanged)

public:
    // Upper limit of the progress, in percent.
    static constexpr int FullProgress = 100;

    explicit SectionInfoModel(int index, QObject* parent = nullptr);

    int index() const { return m_index; }
    int version() const { return m_version; }
    int temperature() const { return m_temperature; }
    bool updating() const { return m_updating; }
    int updateProgress() const { return m_updateProgress; }

    // QQmlParserStatus demands both functions, but nothing has to wait for the QML properties to
    // be set.
    void classBegin() override {}
    void componentComplete() override {}

    // The temperature byte is signed.
    void updateInfo(unsigned char version, unsigned char temperature) override;
    // The end of an update shows it complete.
    void setUpdating(bool updating) override;
    // Values above 100 are stored as 100.
    void setUpdateProgress(unsigned char percent) override;

signals:
    void updatingChanged();
    void updateProgressChanged();
    void versionChanged();
    void temperatureChanged();

private:
    // Fixed at construction, so an object cannot be moved to another section later.
    const int m_index;
    // All values start at 0 or false, so a first report of version 0 emits no versionChanged.
    int m_version = 0;
    int m_temperature = 0;
    bool m_updating = false;
    int m_updateProgress = 0;
};

} // namespace Kestrune::Worksurface
