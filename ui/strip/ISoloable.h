#pragma once

#include <QObject>

namespace UserInterface {

// A strip the solo channels can solo: its solo switch and the solo bus it is heard on.
class ISoloable : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool soloEnabled READ soloEnabled WRITE setSoloEnabled NOTIFY soloEnabledChanged)

public:
    // Numbered as the scene's solo bus numbers.
    enum SoloBus
    {
        Solo1 = 0,
        Solo2 = 1,
        Solo1AndSolo2 = 2
    };
    Q_ENUM(SoloBus)

    using QObject::QObject;
    ~ISoloable() override = default;

    virtual bool soloEnabled() const = 0;
    virtual void setSoloEnabled(bool enabled) = 0;
    virtual SoloBus soloTargetBus() const = 0;
    virtual void setSoloTargetBus(SoloBus bus) = 0;

signals:
    void soloEnabledChanged();
    void soloTargetBusChanged();
};

} // namespace UserInterface
