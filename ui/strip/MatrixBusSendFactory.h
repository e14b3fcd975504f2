/*
 * Declares the factory for matrix send facades, which are returned with their signals already
 * linked to the core send.
 */
#pragma once

#include <QObject>

namespace KestruneCore {
class IMatrixBusSend;
}

namespace UserInterface {

class MatrixBusSend;

class MatrixBusSendFactory : public QObject
{
    Q_OBJECT

public:
    explicit MatrixBusSendFactory(QObject* parent = nullptr);

    MatrixBusSend* createMatrixBusSend(KestruneCore::IMatrixBusSend* send, QObject* parent);
};

} // namespace UserInterface
