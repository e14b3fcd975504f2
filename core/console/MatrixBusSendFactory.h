#pragma once

#include "core/console/IMatrixBusSendFactory.h"

namespace KestruneCore {

// A new send is off at the lowest level; it re-announces its name whenever its bus does.
class MatrixBusSendFactory : public IMatrixBusSendFactory
{
public:
    IMatrixBusSend* createMatrixBusSendFor(IConsoleState* consoleState, quint16 matrixInputNumber, IBus* bus,
                                           QObject* parent) override;
};

} // namespace KestruneCore
