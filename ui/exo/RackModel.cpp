/*
 * Builds the rows of a rack from its type and turns the choices made in them back into an array of
 * cards by position. Setting the type throws the old rows away and lays out new ones; views then
 * read the rows by role and write a choice through setData, which passes it to the row. The
 * choices live in the row objects, and rackCards gathers them afresh on each call.
 */
#include "ui/exo/RackModel.h"

#include "ui/exo/CardOptionModel.h"

#include <functional>

namespace Kestrune::UI {

using Kestrune::Core::CardType;
using Kestrune::Core::DeviceType;

namespace {

using Options = std::initializer_list<CardType>;

// None stands first in both lists, so index 0 means an empty slot wherever they are used.
const Options FullOptions = {CardType::None,         CardType::AnalogInCard, CardType::AesInCard,
                             CardType::AesCard,      CardType::Aes42Card,    CardType::AdatCard,
                             CardType::HdSdiCard,    CardType::DanteCard,    CardType::AnalogOutCard,
                             CardType::AesOutCard,   CardType::AviomAnetCard};
const Options OutputOptions = {CardType::None, CardType::AnalogOutCard, CardType::AesOutCard, CardType::AviomAnetCard};

} // namespace

RackModel::RackModel(QObject* parent)
    : QAbstractListModel(parent)
{
    qRegisterMetaType<QAbstractListModel*>();
}

RackModel::~RackModel() = default;

DeviceType RackModel::rackType() const
{
    return m_rackType;
}

void RackModel::setRackType(DeviceType type)
{
    if (type == m_rackType)
        return;
    m_rackType = type;
    // The reset has to be announced before the rows are deleted, because views may still hold
    // indexes into them; endResetModel then lets them read the new layout.
    beginResetModel();
    for (CardOptionModel* row : m_rows)
        delete row;
    m_rows.clear();
    appendLayout(type);
    endResetModel();
    emit rackTypeChanged();
}

// A card index is the position rackCards fills, a card number the figure shown for the slot, and
// the two run independently. Rows appear in the order they are appended, and no position may occur
// twice within a layout, since the later row would overwrite the earlier one.
void RackModel::appendLayout(DeviceType type)
{
    // One group of rows: row i gets the card index and card number of the two functions.
    const auto group = [this](int rows, Options options, const std::function<int(int)>& index,
                              const std::function<int(int)>& number) {
        for (int i = 0; i < rows; ++i)
            m_rows.push_back(new CardOptionModel(options, static_cast<unsigned char>(index(i)), number(i), this));
    };
    const auto plus = [](int offset) { return [offset](int i) { return i + offset; }; };
    // Counts down from the given value: minus(3) yields 3, 2, 1, 0 for rows 0 to 3.
    const auto minus = [](int from) { return [from](int i) { return from - i; }; };

    switch (type) {
    case DeviceType::StageboxK1:
        group(4, {CardType::AnalogInCard}, plus(0), plus(1));
        // Outputs start at position 7 while numbering carries on from the inputs: the rows get
        // positions 7 and 8 with numbers 5 and 6. Positions 4 to 6 have no row and stay None in
        // rackCards.
        group(2, {CardType::AnalogOutCard}, plus(7), plus(5));
        break;
    case DeviceType::StageboxK2:
        group(3, {CardType::AnalogInCard}, plus(0), plus(1));
        group(3, {CardType::AnalogInCard, CardType::AesInCard}, plus(3), plus(4));
        group(2, {CardType::AnalogOutCard}, plus(7), plus(7));
        group(2, OutputOptions, plus(9), plus(9));
        break;
    case DeviceType::StageboxK3:
        group(7,
              {CardType::None, CardType::AnalogInCard, CardType::AesInCard, CardType::AesCard, CardType::Aes42Card,
               CardType::AdatCard, CardType::HdSdiCard, CardType::DanteCard},
              plus(0), plus(1));
        group(7, OutputOptions, plus(7), plus(8));
        break;
    case DeviceType::StageboxK4:
        // Listed from the highest slot down: the first row has position 3 and number 4, the last
        // position 0 and number 1.
        group(4, FullOptions, minus(3), minus(4));
        break;
    case DeviceType::StageboxK5:
        group(2, FullOptions, minus(1), minus(2));
        break;
    case DeviceType::StageboxK6:
        group(7, {CardType::None, CardType::AnalogInCard, CardType::AesCard}, plus(0), plus(1));
        group(7, {CardType::None, CardType::AnalogOutCard, CardType::AviomAnetCard}, plus(7), plus(8));
        break;
    default:
        break;
    }
}

int RackModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent yields 0.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

Qt::ItemFlags RackModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    return index.isValid() ? flags | Qt::ItemIsEditable : flags;
}

QHash<int, QByteArray> RackModel::roleNames() const
{
    return {{CardNameRole, QByteArrayLiteral("cardName")},
            {HasCardOptionsRole, QByteArrayLiteral("hasCardOptions")},
            {CardOptionsRole, QByteArrayLiteral("cardOptions")},
            {CardNumberRole, QByteArrayLiteral("cardNumber")},
            {SelectedCardIndexRole, QByteArrayLiteral("selectedCardIndex")}};
}

CardOptionModel* RackModel::row(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return nullptr;
    return m_rows[static_cast<std::size_t>(index.row())];
}

QVariant RackModel::data(const QModelIndex& index, int role) const
{
    const CardOptionModel* slot = row(index);
    if (!slot)
        return QVariant();
    switch (role) {
    case CardNameRole:
        return slot->selectedCardName();
    case HasCardOptionsRole:
        return slot->rowCount() > 1;
    case CardOptionsRole:
        // The row object itself serves as the option list. It is deleted when the rack type
        // changes, so the pointer must not be kept beyond that.
        return QVariant::fromValue(static_cast<QAbstractListModel*>(const_cast<CardOptionModel*>(slot)));
    case CardNumberRole:
        return slot->cardNumber();
    default:
        return QVariant();
    }
}

// True means that the row was found and handed the index, not that the row had an option there.
// The value is cut to a byte, so 258 arrives as 2, and one that can't be read as a number arrives
// as 0.
bool RackModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    CardOptionModel* slot = row(index);
    if (role != SelectedCardIndexRole || !slot)
        return false;
    // Only the low byte of the number counts.
    slot->selectCardTypeFromIndex(static_cast<unsigned char>(value.toUInt() & 0xFF));
    return true;
}

std::array<CardType, RackModel::RackCardPositions> RackModel::rackCards() const
{
    std::array<CardType, RackCardPositions> cards;
    cards.fill(CardType::None);
    for (const CardOptionModel* slot : m_rows) {
        // Keeps the write inside the array; the highest position the layouts use is 13.
        if (slot->cardIndex() < RackCardPositions)
            cards[slot->cardIndex()] = slot->selectedCard();
    }
    return cards;
}

} // namespace Kestrune::UI
