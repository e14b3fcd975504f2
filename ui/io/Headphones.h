/*
 * Exposes the core's headphone trim to QML as a property, keeping no copy of the value.
 */
#pragma once

#include <QObject>

namespace KestruneCore {
class IHeadphoneController;
}

namespace UserInterface {

// The headphone output's trim.
class Headphones : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float trim READ trim WRITE setTrim NOTIFY trimChanged)

public:
    explicit Headphones(KestruneCore::IHeadphoneController* controller, QObject* parent = nullptr);

    float trim() const;
    void setTrim(float trim);

signals:
    void trimChanged(float newTrim);

private:
    KestruneCore::IHeadphoneController* m_controller;
};

} // namespace UserInterface
