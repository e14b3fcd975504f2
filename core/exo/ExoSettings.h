#pragma once

#include "core/exo/IExoSettings.h"

#include <QLatin1String>
#include <QString>

#include <memory>
#include <vector>

namespace Kestrune::Core {

class IConsoleSettings;

// The settings the card library works with, and the firmware images it writes. Every
// image is found by name, first in the user's folder "~/.firmware/" and then among the
// program's resources under ":/firmware/"; an image the user chose for an update stands in
// for the shipped one of its card type and target while that update runs. Versions and
// dates are read from the images themselves. A missing image is no error: there is simply
// none to offer. Not thread-safe: the card library and the card control use it in the
// engine thread; the static helpers touch no shared state.
class ExoSettings : public IExoSettings
{
public:
    explicit ExoSettings(std::shared_ptr<IConsoleSettings> consoleSettings);

    bool reportInputSamplerate() const override;
    std::uint8_t maxCardUpdateRetryCount() const override;
    bool hasUpdateFileFor(Quorvel::EXO::ExoCardType type, Quorvel::EXO::CardUpdateTarget target) const override;
    bool hasUpdateFileFor(Quorvel::EXO::V2424RackType type) const override;
    bool hasUpdateFileFor(Quorvel::EXO::OptocoreUpdateType type) const override;
    bool automaticV2424RackUpdateEnabled() const override;
    bool forceDante6496AutoSrc() const override;
    bool updateMadiSettingsOnSampleRateChange() const override;
    bool forceMadiFormatFromHost() const override;
    // The image opened at its first byte, or empty when there is none.
    std::shared_ptr<Quorvel::EXO::IExoFirmwareFile> updateFileFor(Quorvel::EXO::ExoCardType type,
                                                                  Quorvel::EXO::CardUpdateTarget target) override;
    // The rack image opened past its 128-byte header, or empty.
    std::shared_ptr<Quorvel::EXO::IExoFirmwareFile> updateFileFor(Quorvel::EXO::V2424RackType type) override;
    // Optocore module images are never offered.
    std::shared_ptr<Quorvel::EXO::IExoFirmwareFile> updateFileFor(Quorvel::EXO::OptocoreUpdateType type) override;
    bool setOverrideFirmwareFile(Quorvel::EXO::ExoCardType type,
                                 Quorvel::EXO::CardUpdateTarget target,
                                 const QString& path,
                                 QString* refusal = nullptr) override;
    void removeOverrideFirmwareFile(Quorvel::EXO::ExoCardType type, Quorvel::EXO::CardUpdateTarget target) override;

    // The user's copy "~/.firmware/<name>" when it is a file, otherwise the resource path
    // ":/firmware/<name>" (not checked).
    static QString getFullFileNameAndPath(QLatin1String name);
    // Shipped image names; empty where a card type or rack has no image.
    static QLatin1String getTivaUpdateFileName(Quorvel::EXO::ExoCardType type);
    static QLatin1String getFpgaUpdateFileName(Quorvel::EXO::ExoCardType type);
    static QLatin1String getV2424RackUpdateFileName(Quorvel::EXO::V2424RackType type);
    // The byte that follows the marker "version" and one separator; 0 without an image
    // or a marker.
    static std::uint32_t getTivaFileVersionFor(const QString& path);
    static std::uint32_t getTivaFileVersionFor(Quorvel::EXO::ExoCardType type);
    // The date field (year/month/day) of the type's shipped FPGA image; empty without one.
    static QString getFpgaFileVersion(Quorvel::EXO::ExoCardType type);
    // Bytes 8 (high) and 9 (low) of the rack header; 0 for an image without payload.
    static std::uint32_t getV2424RackFileVersionFor(const QString& path);
    static std::uint32_t getV2424RackFileVersionFor(Quorvel::EXO::V2424RackType type);

private:
    struct OverrideFile
    {
        Quorvel::EXO::ExoCardType type;
        Quorvel::EXO::CardUpdateTarget target;
        QString path;
    };

    // The stand-in for (type, target) when there is one, else the shipped image's path;
    // empty when the card type has no image for the target.
    QString getUpdateFileNameAndPathFor(Quorvel::EXO::ExoCardType type, Quorvel::EXO::CardUpdateTarget target) const;
    static QString rackImagePath(Quorvel::EXO::V2424RackType type);

    std::shared_ptr<IConsoleSettings> m_consoleSettings;
    std::vector<OverrideFile> m_overrideFiles;
};

} // namespace Kestrune::Core
