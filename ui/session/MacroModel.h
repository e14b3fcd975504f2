#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>

namespace UserInterface {

class Macro;

// An ordered list of macro entries: the session's macro bar, or the macros a view offers.
// Each macro index appears at most once. Refusals leave the model as it was and are
// reported by a warning and a false result.
class MacroModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        NameRole = Qt::UserRole + 1,
        MacroIndexRole,
        IconUrlRole,
        ColorRole,
    };

    explicit MacroModel(QObject* parent = nullptr);

    Q_INVOKABLE int count() const;
    Q_INVOKABLE int rowCount(const QModelIndex& parent) const override;
    Q_INVOKABLE int rowCount() const;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Null outside the list.
    Q_INVOKABLE UserInterface::Macro* itemAt(int index) const;
    // The first entry with that macro index, or null.
    Q_INVOKABLE UserInterface::Macro* itemAtMacroIndex(int macroIndex) const;
    // A row outside the list places the entry first (negative) or last (beyond the end).
    Q_INVOKABLE bool insertMacro(UserInterface::Macro* macro, int index);
    Q_INVOKABLE bool insertMacro(const QString& name, int macroIndex, const QUrl& iconUrl, const QColor& color,
                                 int index);
    // The remaining entries take their rows as their positions.
    Q_INVOKABLE bool removeMacro(UserInterface::Macro* macro);
    Q_INVOKABLE bool removeMacroAt(int index);
    Q_INVOKABLE void addMacro(UserInterface::Macro* macro);
    // Deletes every entry.
    Q_INVOKABLE void clear();
    Q_INVOKABLE bool contains(int macroIndex) const;
    // Exchanges two entries and their positions; the others stay where they are.
    Q_INVOKABLE void swapMacros(int firstIndex, int secondIndex);
    // -1 when absent.
    int indexOf(Macro* macro) const;

signals:
    void countChanged();

private:
    int rowFor(int index) const;

    QList<Macro*> m_macros;
};

} // namespace UserInterface
