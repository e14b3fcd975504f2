#pragma once

#include "core/io/CardType.h"

#include <QAbstractListModel>

#include <initializer_list>
#include <vector>

namespace Kestrune::UI {

// One card slot of an emulated stage rack: its number as printed on the rack, its position
// in the rack, the card types it takes and the one chosen (the first at start).
class CardOptionModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int NameRole = Qt::UserRole + 1;

    CardOptionModel(std::initializer_list<Kestrune::Core::CardType> options,
                    unsigned char cardIndex,
                    int cardNumber,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role) const override;

    static QString cardNameForType(Kestrune::Core::CardType type);

    // None, and "Empty", when the selection lies outside the options.
    Kestrune::Core::CardType selectedCard() const;
    QString selectedCardName() const;
    // An index past the options keeps the selection.
    void selectCardTypeFromIndex(unsigned char index);
    int cardNumber() const;
    unsigned char cardIndex() const;

private:
    std::vector<Kestrune::Core::CardType> m_options;
    unsigned char m_cardIndex;
    int m_cardNumber;
    unsigned char m_selected = 0;
};

} // namespace Kestrune::UI
