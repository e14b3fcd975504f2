#pragma once

#include <QList>
#include <QObject>

namespace UserInterface {

class IMatrixBusSend;

// The sends the user selected in the matrix view, in selection order, each at most once.
// It does not own them.
class MatrixSelectionList : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE bool contains(UserInterface::IMatrixBusSend* send) const;
    Q_INVOKABLE int count() const;
    // Null out of range.
    Q_INVOKABLE UserInterface::IMatrixBusSend* sendAt(int index) const;

    // For the selection model only.
    QList<IMatrixBusSend*> sends() const;
    void append(IMatrixBusSend* send);
    void remove(IMatrixBusSend* send);
    void clear();

private:
    QList<IMatrixBusSend*> m_sends;
};

} // namespace UserInterface
