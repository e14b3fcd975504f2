/*
 * Abstracts the making of a single matrix send, so that callers name the matrix input by number
 * and the target by its bus object.
 */
#pragma once

#include <QtGlobal>

class QObject;

namespace KestruneCore {

class IBus;
class IConsoleState;
class IMatrixBusSend;

class IMatrixBusSendFactory
{
public:
    virtual ~IMatrixBusSendFactory() = default;

    virtual IMatrixBusSend* createMatrixBusSendFor(IConsoleState* consoleState, quint16 matrixInputNumber, IBus* bus,
                                                   QObject* parent) = 0;
};

} // namespace KestruneCore
