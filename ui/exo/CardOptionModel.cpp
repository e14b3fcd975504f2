/*
 * Lists the card types that one slot accepts and remembers which is chosen. Rows follow the order
 * of the options given at construction, and selectCardTypeFromIndex takes the same row number, so
 * a view can hand its current index straight back. Choosing sends no signal; users of the selected
 * card read it again when they need it.
 */
#include "ui/exo/CardOptionModel.h"

namespace Kestrune::UI {

using Kestrune::Core::CardType;

CardOptionModel::CardOptionModel(std::initializer_list<CardType> options,
                                 unsigned char cardIndex,
                                 int cardNumber,
                                 QObject* parent)
    : QAbstractListModel(parent)
    , m_options(options)
    , m_cardIndex(cardIndex)
    , m_cardNumber(cardNumber)
{
}

int CardOptionModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_options.size());
}

QHash<int, QByteArray> CardOptionModel::roleNames() const
{
    return {{NameRole, QByteArrayLiteral("name")}};
}

QVariant CardOptionModel::data(const QModelIndex& index, int role) const
{
    if (role != NameRole || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    return cardNameForType(m_options[static_cast<std::size_t>(index.row())]);
}

QString CardOptionModel::cardNameForType(CardType type)
{
    switch (type) {
    case CardType::None: return QStringLiteral("Empty");
    case CardType::AnalogInCard: return QStringLiteral("Mic/Line In Card");
    case CardType::AnalogOutCard: return QStringLiteral("Analog Out Card");
    case CardType::AesInCard: return QStringLiteral("AES In");
    case CardType::AesOutCard: return QStringLiteral("AES Out");
    case CardType::AesCard: return QStringLiteral("AES In/Out");
    case CardType::Aes42Card: return QStringLiteral("AES-42 In Card");
    case CardType::AviomAnetCard: return QStringLiteral("Aviom D-16 Card");
    case CardType::AdatCard: return QStringLiteral("ADAT In/Out Card");
    case CardType::HdSdiCard: return QStringLiteral("DH-SDI Card");
    case CardType::DanteCard: return QStringLiteral("Dante In/Out Card");
    // Card types without a line above also end here, so a new type shows as Unknown until it is
    // given a name.
    default: return QStringLiteral("Unknown");
    }
}

CardType CardOptionModel::selectedCard() const
{
    // The selection starts at 0, so this bound matters when the slot was built with no options at
    // all.
    return m_selected < m_options.size() ? m_options[m_selected] : CardType::None;
}

QString CardOptionModel::selectedCardName() const
{
    return m_selected < m_options.size() ? cardNameForType(m_options[m_selected]) : QStringLiteral("Empty");
}

void CardOptionModel::selectCardTypeFromIndex(unsigned char index)
{
    // With three options, 0 to 2 are taken and 3 leaves the earlier choice in place.
    if (index < m_options.size())
        m_selected = index;
}

int CardOptionModel::cardNumber() const
{
    return m_cardNumber;
}

unsigned char CardOptionModel::cardIndex() const
{
    return m_cardIndex;
}

} // namespace Kestrune::UI
