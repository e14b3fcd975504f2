#pragma once

#include <QObject>

namespace KestruneCore {
class ISoloController;
}

namespace UserInterface {

// Tells the scene whether the source the solo buses play when nothing is soloed is wider
// than mono.
class SoloController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool altSourceIsNotMono READ altSourceIsNotMono NOTIFY altSourceIsNotMonoChanged)

public:
    explicit SoloController(KestruneCore::ISoloController* controller, QObject* parent = nullptr);

    bool altSourceIsNotMono() const;

signals:
    void altSourceIsNotMonoChanged();

private:
    KestruneCore::ISoloController* m_controller;
};

} // namespace UserInterface
