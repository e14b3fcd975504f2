/*
 * Holds the sections and connections of one surface and exposes them to the application through
 * ISurface. Callers bind to a control by its type, section index and index, while news about a
 * section's connection, firmware update and message count comes in through the
 * ISectionStateListener overrides. Both lists are fixed at construction, so a different console
 * model takes a new Surface.
 */
#pragma once

#include "worksurface/connection/ISectionStateListener.h"
#include "worksurface/surface/ISurface.h"

#include <vector>

namespace Kestrune::Worksurface {

class ISection;
class ISectionConnection;

// The sections and their connections in index order.
class Surface : public ISurface, public ISectionStateListener
{
    Q_OBJECT

public:
    Surface(std::vector<std::shared_ptr<ISection>> sections,
            std::vector<std::shared_ptr<ISectionConnection>> connections, QObject* parent = nullptr);
    ~Surface() override;

    bool calibrating() const override;
    void setSurfaceBrightness(quint8 brightness) override;
    void setOverBridgeBrightness(quint8 brightness) override;
    void connectToHardware() override;
    void disconnectFromHardware() override;
    void setFaderRestMode(IFader::RestMode mode) override;
    // The handles are weak: the caller does not keep the control alive and must lock the handle
    // before use, allowing for an expired one.
    std::weak_ptr<LedHandle> bind(LedType type, quint8 sectionIndex, quint8 index) override;
    std::weak_ptr<RgbLedHandle> bind(RgbLedType type, quint8 sectionIndex, quint8 index) override;
    std::weak_ptr<FaderHandle> bind(FaderType type, quint8 sectionIndex, quint8 index) override;
    std::weak_ptr<ButtonHandle> bind(ButtonType type, quint8 sectionIndex, quint8 index) override;
    std::weak_ptr<RotaryHandle> bind(RotaryType type, quint8 sectionIndex, quint8 index) override;
    std::weak_ptr<PotHandle> bind(PotType type, quint8 sectionIndex, quint8 index) override;
    std::weak_ptr<MeterHandle> bind(MeterType type, quint8 sectionIndex, quint8 index) override;
    int bindRotaryGlobalTarget(RotaryType type, quint8 sectionIndex, quint8 index,
                               IGlobalRotaryBindingTarget* target) override;
    void clearRotaryGlobalTarget(IGlobalRotaryBindingTarget* target) override;

    void connectionStateChanged(quint8 sectionIndex, ConnectionState state) override;
    void updateStateChanged(quint8 sectionIndex, quint8 percent) override;
    void numberOfMessagesSent(quint64 count) override;

    // The reference points into this object and is valid only as long as the surface lives.
    const std::vector<std::shared_ptr<ISection>>& sections() const { return m_sections; }
    const std::vector<std::shared_ptr<ISectionConnection>>& connections() const { return m_connections; }

public slots:
    // SurfaceFactory connects this slot by its name as text, so a rename compiles and fails only
    // at run time.
    void calibrate() override;

private:
    std::shared_ptr<ISection> section(quint8 sectionIndex) const;

    // Declared before the connections, so on destruction the connections are released first.
    const std::vector<std::shared_ptr<ISection>> m_sections;
    const std::vector<std::shared_ptr<ISectionConnection>> m_connections;
};

} // namespace Kestrune::Worksurface
