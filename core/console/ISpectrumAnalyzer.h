#pragma once

#include <QList>
#include <QObject>

#include <memory>

namespace KestruneCore {

class IMeter;
class IReceiverSocket;

// A real-time spectrum analyser: a bank of band meters fed by the engine, and the socket
// through which a source is routed into it.
class ISpectrumAnalyzer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISpectrumAnalyzer() override = default;

    // In band order, lowest band first.
    virtual QList<std::weak_ptr<IMeter>> meters() const = 0;
    // Stays owned by the analyser.
    virtual IReceiverSocket* receiverSocket() const = 0;
};

} // namespace KestruneCore
