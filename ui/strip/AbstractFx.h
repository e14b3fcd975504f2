#pragma once

#include <QObject>

namespace UserInterface {

// The parameters of one effect kind of a slot.
class AbstractFx : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~AbstractFx() override = default;

    // Back to the kind's defaults.
    Q_INVOKABLE virtual void reset() = 0;
};

} // namespace UserInterface
