#pragma once

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class IGpioController;
}

namespace Kestrune::UI {

// The console's general-purpose input and output as the scene sees them.
class GpioController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool input READ input CONSTANT)
    Q_PROPERTY(bool output READ output WRITE setOutput NOTIFY outputChanged)

public:
    GpioController(std::shared_ptr<Kestrune::Core::IGpioController> controller, QObject* parent = nullptr);

    bool input() const;
    bool output() const;
    void setOutput(bool output);

public slots:
    // One pulse on the general-purpose input.
    void gpiTriggered();

signals:
    void outputChanged();

private:
    std::shared_ptr<Kestrune::Core::IGpioController> m_controller;
};

} // namespace Kestrune::UI
