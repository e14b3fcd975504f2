/*
 * Keeps an ordered, flat list of macro entries and tells the attached views about each structural
 * change. Insertions are checked for a valid, unused macro index and a usable row before the list
 * is touched. Removing and swapping also write the new rows back into the entries as their model
 * index, which for a wrapping entry lands in the core macro. The begin and end calls must bracket
 * the list change exactly, since views and persistent indexes are updated from the rows they name.
 */
#include "ui/session/MacroModel.h"

#include "ui/session/Macro.h"

#include <QDebug>

#include <algorithm>

namespace UserInterface {

MacroModel::MacroModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int MacroModel::count() const
{
    return m_macros.size();
}

int MacroModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a view is asking for the children of an entry, and a flat list has
    // none.
    return parent.isValid() ? 0 : m_macros.size();
}

int MacroModel::rowCount() const
{
    return m_macros.size();
}

QVariant MacroModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_macros.size())
        return {};
    const Macro* macro = m_macros.at(index.row());
    switch (role) {
    case NameRole:
        return macro->name();
    case MacroIndexRole:
        return macro->macroIndex();
    case IconUrlRole:
        return macro->iconUrl();
    case ColorRole:
        return macro->color();
    default:
        return {};
    }
}

QHash<int, QByteArray> MacroModel::roleNames() const
{
    return {{NameRole, "name"}, {MacroIndexRole, "macroIndex"}, {IconUrlRole, "iconUrl"}, {ColorRole, "color"}};
}

Macro* MacroModel::itemAt(int index) const
{
    return index >= 0 && index < m_macros.size() ? m_macros.at(index) : nullptr;
}

Macro* MacroModel::itemAtMacroIndex(int macroIndex) const
{
    // Asks each entry for its index instead of keeping a lookup table, so an index changed in the
    // core is seen at once.
    auto found = std::find_if(m_macros.cbegin(), m_macros.cend(),
                              [macroIndex](const Macro* macro) { return macro->macroIndex() == macroIndex; });
    return found != m_macros.cend() ? *found : nullptr;
}

bool MacroModel::insertMacro(Macro* macro, int index)
{
    // The null test must come first, as the others dereference the entry. A negative index is
    // refused because -1 marks an entry that has none.
    if (!macro || macro->macroIndex() < 0 || contains(macro->macroIndex())) {
        qWarning().noquote() << "bool UserInterface::MacroModel::insertMacro(UserInterface::Macro *, int)"
                             << QStringLiteral("Model already contains a macro with the same macro index: ")
                                    + (macro ? QString::number(macro->macroIndex()) : QStringLiteral("NULL macro object"));
        return false;
    }
    // The manager's position counts its own list, which may hold a macro refused here;
    // a position past the end would corrupt the model.
    const int row = rowFor(index);
    beginInsertRows(QModelIndex(), row, row);
    // From here on the model deletes the entry in removeMacro() or clear(), whatever its QObject
    // parent, so the caller must not delete it while it is listed.
    m_macros.insert(row, macro);
    endInsertRows();
    emit countChanged();
    return true;
}

bool MacroModel::insertMacro(const QString& name, int macroIndex, const QUrl& iconUrl, const QColor& color, int index)
{
    if (macroIndex < 0 || contains(macroIndex)) {
        qWarning().noquote() << "bool UserInterface::MacroModel::insertMacro(const QString &, int, const QUrl &, const "
                                "QColor &, int)"
                             << QStringLiteral("Failed to insert macro \"%1\" to the model at index: %2")
                                    .arg(name)
                                    .arg(index);
        return false;
    }
    const int row = rowFor(index);
    beginInsertRows(QModelIndex(), row, row);
    m_macros.insert(row, new Macro(name, macroIndex, iconUrl, color, this));
    endInsertRows();
    emit countChanged();
    return true;
}

bool MacroModel::removeMacro(Macro* macro)
{
    const int row = indexOf(macro);
    if (row < 0)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_macros.removeAt(row);
    endRemoveRows();
    emit countChanged();
    // Deferred deletion keeps the pointer valid for callers and delegates still using it until
    // control returns to the event loop.
    macro->deleteLater();

    // Closes the gap in the stored positions: after row 1 of four is removed, the entries from
    // rows 2 and 3 get positions 1 and 2. The empty role list in dataChanged tells views that any
    // role may have changed.
    for (int remaining = 0; remaining < m_macros.size(); ++remaining) {
        m_macros.at(remaining)->setModelIndex(remaining);
        const QModelIndex changed = index(remaining);
        emit dataChanged(changed, changed, {});
    }
    return true;
}

bool MacroModel::removeMacroAt(int index)
{
    Macro* macro = itemAt(index);
    if (!macro) {
        qWarning().noquote() << "bool UserInterface::MacroModel::removeMacroAt(int)"
                             << QStringLiteral("Failed to get macro at index: %1").arg(index);
        return false;
    }
    return removeMacro(macro);
}

void MacroModel::addMacro(Macro* macro)
{
    insertMacro(macro, m_macros.size());
}

void MacroModel::clear()
{
    beginResetModel();
    // The copy lets the member list be emptied first, so code that runs while the entries are
    // being deleted finds no dangling pointers in the model.
    const QList<Macro*> macros = m_macros;
    m_macros.clear();
    qDeleteAll(macros);
    emit countChanged();
    endResetModel();
}

bool MacroModel::contains(int macroIndex) const
{
    return itemAtMacroIndex(macroIndex) != nullptr;
}

void MacroModel::swapMacros(int firstIndex, int secondIndex)
{
    if (firstIndex == secondIndex) {
        qDebug() << "Cant drop to the same object";
        return;
    }
    const int lo = std::min(firstIndex, secondIndex);
    const int hi = std::max(firstIndex, secondIndex);
    if (lo < 0 || hi >= m_macros.size()) {
        qWarning().noquote() << "void UserInterface::MacroModel::swapMacros(int, int)"
                             << QStringLiteral("Failed to get macro at index: %1").arg(lo < 0 ? lo : hi);
        return;
    }
    // Written before the rows move, while lo and hi still address the original entries. Afterwards
    // the same lines would give each entry its old position back.
    m_macros.at(hi)->setModelIndex(lo);
    m_macros.at(lo)->setModelIndex(hi);

    // Neighbours need a single move. A second one would take row hi - 1, which is lo, to itself,
    // and beginMoveRows() refuses such a move.
    if (hi - lo < 2) {
        // Qt names the destination as the row to insert before, counted prior to the move, hence
        // hi + 1 to land at hi.
        beginMoveRows(QModelIndex(), lo, lo, QModelIndex(), hi + 1);
        m_macros.swapItemsAt(lo, hi);
        endMoveRows();
    } else {
        beginMoveRows(QModelIndex(), lo, lo, QModelIndex(), hi + 1);
        m_macros.move(lo, hi);
        endMoveRows();
        // The first move shifted the rows between up by one, so the entry from hi now sits at hi -
        // 1. For rows 1 and 4 of A B C D E, the first move gives A C D E B and the second, from 3
        // to 1, gives A E C D B. C and D are back in their places.
        beginMoveRows(QModelIndex(), hi - 1, hi - 1, QModelIndex(), lo);
        m_macros.move(hi - 1, lo);
        endMoveRows();
    }
    emit dataChanged(index(lo), index(hi), {});
}

int MacroModel::indexOf(Macro* macro) const
{
    return macro ? m_macros.indexOf(macro) : -1;
}

int MacroModel::rowFor(int index) const
{
    // The size itself is allowed, since inserting there appends. With three entries, -2 becomes 0,
    // 1 stays 1 and 9 becomes 3.
    return std::clamp(index, 0, static_cast<int>(m_macros.size()));
}

} // namespace UserInterface
