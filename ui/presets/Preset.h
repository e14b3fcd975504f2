#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <memory>

namespace Kestrune::Core {
class ICopyableChannel;
class IPreset;
} // namespace Kestrune::Core

namespace Kestrune::UI {

// The scene's view of one preset of the session, with the selection flag of the presets
// view. The core preset belongs to the core preset manager, which destroys it right after
// reporting it removed: from then on the wrapper reads as empty, since a view may still
// hold it.
class Preset : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PresetType type READ type CONSTANT)
    Q_PROPERTY(PresetCreationScope creationScope READ creationScope CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString group READ group CONSTANT)
    Q_PROPERTY(QString notes READ notes CONSTANT)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)

public:
    // Numbered as the core's.
    enum PresetType
    {
        Channel = 0,
        GraphicEq = 1,
        Effect = 2,
    };
    Q_ENUM(PresetType)

    // What a preset takes from a channel: all of it, the equaliser, or one dynamics block.
    enum PresetCreationScope
    {
        ChannelScope = 0,
        EqualiserScope = 1,
        Dyn1Scope = 2,
        Dyn2Scope = 3,
    };
    Q_ENUM(PresetCreationScope)

    explicit Preset(Kestrune::Core::IPreset* preset, QObject* parent = nullptr);
    ~Preset() override;

    PresetType type() const;
    PresetCreationScope creationScope() const;
    // The colour of the preset's channel kind; invalid for other presets.
    QColor color() const;
    QString name() const;
    QString group() const;
    QString notes() const;
    bool selected() const;
    void setSelected(bool selected);

    // Null once the core preset is gone.
    Kestrune::Core::IPreset* asCoreObject() const;
    // The preset's settings as the copy source of a channel load; null without them.
    std::unique_ptr<Kestrune::Core::ICopyableChannel> asChannelCopyable() const;
    // Called when the core reports the preset removed, before it destroys it.
    void forgetCoreObject();

signals:
    void selectedChanged();

private:
    Kestrune::Core::IPreset* m_preset;
    bool m_selected = false;
};

} // namespace Kestrune::UI
