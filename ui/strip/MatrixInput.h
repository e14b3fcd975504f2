#pragma once

#include <QObject>
#include <QString>

namespace KestruneCore {
class IMatrixInput;
}

namespace UserInterface {

class MatrixBusSendModel;
class ReceiverSocket;

// One matrix input. Its name is not typed by the user: it follows the source routed to the
// input's socket.
class MatrixInput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(UserInterface::ReceiverSocket* matrixInputSocket READ matrixInput CONSTANT)
    Q_PROPERTY(UserInterface::MatrixBusSendModel* matrixBusSendModel READ matrixBusSendModel CONSTANT)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    // The socket may be null when the core input has none.
    MatrixInput(KestruneCore::IMatrixInput* input, MatrixBusSendModel* sends, ReceiverSocket* socket,
                QObject* parent = nullptr);

    QString name() const;
    void setName(const QString& name);
    ReceiverSocket* matrixInput() const;
    MatrixBusSendModel* matrixBusSendModel() const;
    bool safeEnabled() const;
    void enableSafe(bool enabled);

signals:
    void nameChanged();
    void safeEnabledChanged();

private:
    void followRoutedSource();

    KestruneCore::IMatrixInput* const m_input;
    MatrixBusSendModel* const m_sends;
    ReceiverSocket* const m_socket;
};

} // namespace UserInterface
