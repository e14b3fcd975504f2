#pragma once

#include "core/loading/IAutomixerData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace Kestrune::Core {
class IAutomixer;
}

namespace Kestrune {
namespace Database {

// One row of table "Automixer": the console's automixer in one snapshot. It has no key of its
// own: every record of a snapshot belongs to the one automixer.
class SqlAutomixerData : public SqlDataItem<Kestrune::Core::IAutomixerData>
{
public:
    // A group's noise floor in dB before anybody sets it.
    static constexpr float DefaultFloor = -130.0f;

    SqlAutomixerData(unsigned long long id, unsigned long long snapshotId);

    bool mixerAEnabled() const override;
    void setMixerAEnabled(bool enabled) override;
    bool mixerBEnabled() const override;
    void setMixerBEnabled(bool enabled) override;
    float mixerAFloor() const override;
    void setMixerAFloor(float floor) override;
    float mixerBFloor() const override;
    void setMixerBFloor(float floor) override;

    static SqlTableMapping<SqlAutomixerData, Kestrune::Core::IAutomixer> createMappings();

private:
    MappedSqlProperty<bool> m_mixerAEnabled{this, false};
    MappedSqlProperty<float> m_mixerAFloor{this, DefaultFloor};
    MappedSqlProperty<bool> m_mixerBEnabled{this, false};
    MappedSqlProperty<float> m_mixerBFloor{this, DefaultFloor};
};

} // namespace Database
} // namespace Kestrune
