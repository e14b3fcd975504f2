#pragma once

#include <QObject>
#include <QString>

namespace Kestrune::UI {

// One selectable aspect of a channel strip in a copy or preset-load choice. The stored
// selection survives exclusion: an excluded item reads as unselected and shows its old
// selection again once it is no longer excluded. Only the model enables and excludes.
class ChannelCopyScope : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool scopeEnabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool excluded READ exluded NOTIFY excludedChanged)

public:
    // The items of a copy choice; the value is the item's row in the model.
    enum Scope
    {
        ChannelName = 0,
        InputRoute = 1,
        InputSocketProperties = 2,
        InputTrimAndPolarity = 3,
        ChannelStereoAndAmm = 4,
        LcrBlend = 5,
        Filters = 6,
        InputWidthAndBalance = 7,
        InputDelay = 8,
        Valvora = 9,
        Equaliser = 10,
        Dynamics1 = 11,
        Dynamics2 = 12,
        AuxSends = 13,
        ChannelMute = 14,
        ChannelGain = 15,
        Pan = 16,
        GroupAssigns = 17,
        ControlGroupMembers = 18,
        ChannelBusMode = 19,
        ScopeCount = 20,
    };
    Q_ENUM(Scope)

    ChannelCopyScope(const QString& name, QObject* parent = nullptr);

    QString name() const;
    bool selected() const;
    void setSelected(bool selected);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool exluded() const;
    void setExluded(bool excluded);

signals:
    void selectedChanged();
    void enabledChanged();
    void excludedChanged();

private:
    const QString m_name;
    bool m_selected = false;
    bool m_enabled = true;
    bool m_excluded = false;
};

} // namespace Kestrune::UI
