/*
 * Gives a view one object to bind to for its multiband and its keyed dynamics block. Either block
 * can be swapped through its setter, and each has its own signal, so replacing one leaves bindings
 * to the other alone.
 */
#pragma once

#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/MultiDynamics.h"

#include <QObject>

namespace UserInterface {

// Holds the two dynamics blocks a view is showing.
class Dynamics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::MultiDynamics* multiDynamics READ multiDynamics WRITE setMultiDynamics NOTIFY
                   multiDynamicsChanged)
    Q_PROPERTY(UserInterface::KeyedDynamics* keyedDynamics READ keyedDynamics WRITE setKeyedDynamics NOTIFY
                   keyedDynamicsChanged)

public:
    explicit Dynamics(QObject* parent = nullptr);

    MultiDynamics* multiDynamics() const;
    void setMultiDynamics(MultiDynamics* dynamics);
    KeyedDynamics* keyedDynamics() const;
    void setKeyedDynamics(KeyedDynamics* dynamics);

signals:
    void multiDynamicsChanged();
    void keyedDynamicsChanged();

private:
    // Null until set; the setter stores the pointer without taking ownership.
    MultiDynamics* m_multiDynamics = nullptr;
    KeyedDynamics* m_keyedDynamics = nullptr;
};

} // namespace UserInterface
