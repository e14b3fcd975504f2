/*
 * Stores the selected matrix sends as plain pointers. It emits no signal when it changes;
 * MatrixSelectionModel does that after each update.
 */
#include "ui/strip/MatrixSelectionList.h"

namespace UserInterface {

bool MatrixSelectionList::contains(IMatrixBusSend* send) const
{
    return m_sends.contains(send);
}

int MatrixSelectionList::count() const
{
    return m_sends.size();
}

IMatrixBusSend* MatrixSelectionList::sendAt(int index) const
{
    if (index < 0 || index >= m_sends.size())
        return nullptr;
    return m_sends.at(index);
}

QList<IMatrixBusSend*> MatrixSelectionList::sends() const
{
    return m_sends;
}

void MatrixSelectionList::append(IMatrixBusSend* send)
{
    // Duplicates are not rejected here: the caller has to test contains() first, as addSelection
    // does.
    m_sends.append(send);
}

void MatrixSelectionList::remove(IMatrixBusSend* send)
{
    m_sends.removeOne(send);
}

void MatrixSelectionList::clear()
{
    m_sends.clear();
}

} // namespace UserInterface
