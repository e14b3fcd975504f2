#pragma once

// Complete, so that the creation signal registers its argument type on first use.
#include "core/console/IMatrixInput.h"

#include <QObject>

namespace KestruneCore {

class IConsoleState;

class IMatrixInputFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IMatrixInputFactory() override = default;

    virtual IMatrixInput* createMatrixInput(IConsoleState* consoleState, quint16 index, QObject* parent) = 0;

signals:
    void matrixInputCreated(KestruneCore::IMatrixInput* matrix_input);
};

} // namespace KestruneCore
