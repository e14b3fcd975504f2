#pragma once

#include "core/console/CoreObject.h"

#include <QString>

#include <memory>
#include <vector>

namespace KestruneCore {

class IMatrixBusSend;
class IReceiverSocket;

// One input of the matrix: a source socket that routing feeds, a name, and one send to
// every matrix bus.
class IMatrixInput : public CoreObject
{
    Q_OBJECT

public:
    IMatrixInput(IConsoleState* consoleState, QObject* parent = nullptr)
        : CoreObject(consoleState, Kestrune::Core::DataLoadScope::Recalled, parent)
    {
    }
    ~IMatrixInput() override = default;

    // 0-based.
    virtual quint16 engineId() const = 0;
    // 1-based.
    virtual quint16 inputNumber() const = 0;
    virtual QString name() const = 0;
    virtual void setName(const QString& name) = 0;
    // In ascending matrix bus id.
    virtual const std::vector<IMatrixBusSend*>& matrixBusSends() const = 0;
    // The source socket.
    virtual std::shared_ptr<IReceiverSocket> matrixInput() const = 0;

signals:
    void nameChanged(QString newName);
};

} // namespace KestruneCore
