/*
 * Checks the rack model and the option model behind each of its rows. Setting a rack type rebuilds
 * the rows; each row offers a list of cards, and a choice made through setData shows up in the
 * option model, in the card name and in rackCards. Three numberings meet here and must be kept
 * apart: the row, the printed card number, and the position that indexes rackCards.
 */
#include "tests/support/QStringPrinter.h"
#include "tests/support/ui/ModelChecker.h"
#include "ui/exo/CardOptionModel.h"
#include "ui/exo/RackModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Kestrune::Core::CardType;
using Kestrune::Core::DeviceType;
using Kestrune::UI::CardOptionModel;
using Kestrune::UI::RackModel;

// Written out as numbers instead of taken from the model, so that reordering the roles there makes
// these tests fail.
constexpr int CardNameRole = Qt::UserRole + 1;
constexpr int HasCardOptionsRole = Qt::UserRole + 2;
constexpr int CardOptionsRole = Qt::UserRole + 3;
constexpr int CardNumberRole = Qt::UserRole + 4;
constexpr int SelectedCardIndexRole = Qt::UserRole + 5;

// Null if the row does not exist or holds another kind of model, so callers assert the result
// before using it.
CardOptionModel* optionsOf(const RackModel& rack, int row)
{
    return qobject_cast<CardOptionModel*>(
        rack.data(rack.index(row), CardOptionsRole).value<QAbstractListModel*>());
}

class RackModelTest : public ::testing::Test
{
protected:
    RackModel rack;
    // Declared after the rack because it takes its address: it is built after the rack and
    // destroyed before it.
    ModelChecker checker{&rack, ModelChecker::RoleTypes::Free};
};

TEST_F(RackModelTest, RolesAreNamedInOrder)
{
    const auto roles = rack.roleNames();
    EXPECT_EQ(roles.value(CardNameRole), "cardName");
    EXPECT_EQ(roles.value(HasCardOptionsRole), "hasCardOptions");
    EXPECT_EQ(roles.value(CardOptionsRole), "cardOptions");
    EXPECT_EQ(roles.value(CardNumberRole), "cardNumber");
    EXPECT_EQ(roles.value(SelectedCardIndexRole), "selectedCardIndex");
    EXPECT_EQ(rack.rowCount(), 0);
    EXPECT_EQ(rack.rackType(), DeviceType::None);
}

TEST_F(RackModelTest, EachRackHasItsLayout)
{
    struct Layout
    {
        DeviceType type;
        std::vector<int> numbers;
        std::vector<int> indexes;
        std::vector<int> optionCounts;
    };
    // Positions do not simply follow rows. StageboxK2 skips position 6, so its row 6 has number 7
    // and position 7, and StageboxK4 and StageboxK5 count downwards.
    const Layout layouts[] = {
        {DeviceType::StageboxK1, {1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 7, 8}, {1, 1, 1, 1, 1, 1}},
        {DeviceType::StageboxK2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10},
         {1, 1, 1, 2, 2, 2, 1, 1, 4, 4}},
        {DeviceType::StageboxK3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {8, 8, 8, 8, 8, 8, 8, 4, 4, 4, 4, 4, 4, 4}},
        {DeviceType::StageboxK4, {4, 3, 2, 1}, {3, 2, 1, 0}, {11, 11, 11, 11}},
        {DeviceType::StageboxK5, {2, 1}, {1, 0}, {11, 11}},
        {DeviceType::StageboxK6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(int(layout.type));
        // New spies for every layout, so each switch must account for exactly one reset and one
        // type change.
        QSignalSpy reset(&rack, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&rack, &RackModel::rackTypeChanged);
        rack.setRackType(layout.type);
        EXPECT_EQ(reset.count(), 1);
        EXPECT_EQ(changed.count(), 1);
        ASSERT_EQ(rack.rowCount(), int(layout.numbers.size()));
        for (int row = 0; row < rack.rowCount(); ++row) {
            SCOPED_TRACE(row);
            const CardOptionModel* options = optionsOf(rack, row);
            ASSERT_TRUE(options);
            EXPECT_EQ(rack.data(rack.index(row), CardNumberRole).toInt(), layout.numbers[row]);
            EXPECT_EQ(options->cardNumber(), layout.numbers[row]);
            EXPECT_EQ(int(options->cardIndex()), layout.indexes[row]);
            EXPECT_EQ(options->rowCount(), layout.optionCounts[row]);
            // A row with a single option is a fixed card and reports that it has no options.
            EXPECT_EQ(rack.data(rack.index(row), HasCardOptionsRole).toBool(), layout.optionCounts[row] > 1);
            // The selected index can be written but not read back: reading this role gives an
            // invalid value.
            EXPECT_FALSE(rack.data(rack.index(row), SelectedCardIndexRole).isValid());
        }
    }
}

TEST_F(RackModelTest, StageboxK4StartsEmptyWithElevenOptions)
{
    rack.setRackType(DeviceType::StageboxK4);
    const CardOptionModel* options = optionsOf(rack, 0);
    ASSERT_TRUE(options);
    QStringList names;
    for (int row = 0; row < options->rowCount(); ++row)
        names << options->data(options->index(row), Qt::UserRole + 1).toString();
    // The order matters, because the index in this list is what setData takes: 1 selects "Mic/Line
    // In Card" and 10 "Aviom D-16 Card".
    EXPECT_EQ(names, QStringList({"Empty", "Mic/Line In Card", "AES In", "AES In/Out", "AES-42 In Card",
                                  "ADAT In/Out Card", "DH-SDI Card", "Dante In/Out Card", "Analog Out Card",
                                  "AES Out", "Aviom D-16 Card"}));
    EXPECT_EQ(options->roleNames().value(Qt::UserRole + 1), "name");
    EXPECT_FALSE(options->data(options->index(0), Qt::DisplayRole).isValid());
    for (int row = 0; row < rack.rowCount(); ++row)
        EXPECT_EQ(rack.data(rack.index(row), CardNameRole).toString(), QStringLiteral("Empty"));
    for (CardType card : rack.rackCards())
        EXPECT_EQ(card, CardType::None);
}

TEST_F(RackModelTest, StageboxK1HoldsItsFixedCards)
{
    rack.setRackType(DeviceType::StageboxK1);
    const auto cards = rack.rackCards();
    for (std::size_t position = 0; position < cards.size(); ++position) {
        SCOPED_TRACE(position);
        // rackCards is indexed by position, not by row. The fifth and sixth rows sit at positions
        // 7 and 8, and the gap at 4 to 6 stays None.
        const CardType expected = position <= 3                     ? CardType::AnalogInCard
                                  : position == 7 || position == 8 ? CardType::AnalogOutCard
                                                                    : CardType::None;
        EXPECT_EQ(cards[position], expected);
    }
    EXPECT_EQ(rack.data(rack.index(0), CardNameRole).toString(), QStringLiteral("Mic/Line In Card"));
    EXPECT_EQ(rack.data(rack.index(5), CardNameRole).toString(), QStringLiteral("Analog Out Card"));
}

TEST_F(RackModelTest, SameTypeKeepsTheRowsAndOtherTypesEmptyThem)
{
    rack.setRackType(DeviceType::StageboxK2);
    // Row 9 of StageboxK2 is position 10, which is where the chosen card is looked up below. It
    // must survive setting the same type again.
    rack.setData(rack.index(9), 2, SelectedCardIndexRole);
    QSignalSpy reset(&rack, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&rack, &RackModel::rackTypeChanged);
    rack.setRackType(DeviceType::StageboxK2);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(rack.rackCards()[10], CardType::AesOutCard);

    for (int other : {0, 13, 20}) {
        SCOPED_TRACE(other);
        // Fills the rack first, so that each unknown type has rows to remove.
        rack.setRackType(DeviceType::StageboxK5);
        rack.setRackType(DeviceType(other));
        EXPECT_EQ(rack.rowCount(), 0);
        // The type is stored even when it has no layout; only the rows and cards are emptied.
        EXPECT_EQ(int(rack.rackType()), other);
        for (CardType card : rack.rackCards())
            EXPECT_EQ(card, CardType::None);
    }
}

TEST_F(RackModelTest, SelectionTakesOnlyAnOfferedIndex)
{
    rack.setRackType(DeviceType::StageboxK2);
    const int row = 8; // first of the slots offering four cards
    const CardOptionModel* options = optionsOf(rack, row);
    ASSERT_EQ(options->rowCount(), 4);
    QSignalSpy dataChanged(&rack, &QAbstractItemModel::dataChanged);

    EXPECT_TRUE(rack.setData(rack.index(row), 3, SelectedCardIndexRole));
    EXPECT_EQ(options->selectedCard(), CardType::AviomAnetCard);
    EXPECT_EQ(rack.data(rack.index(row), CardNameRole).toString(), QStringLiteral("Aviom D-16 Card"));
    // With four options the valid indexes are 0 to 3. 4 is the first one too many, and 260 has 4
    // as its low byte. The earlier choice stays in both cases.
    for (int refused : {4, 260}) {
        rack.setData(rack.index(row), refused, SelectedCardIndexRole);
        EXPECT_EQ(options->selectedCard(), CardType::AviomAnetCard) << refused;
    }
    // Index 1 would be a valid choice, but it arrives under another role and must be ignored.
    rack.setData(rack.index(row), 1, CardNumberRole);
    EXPECT_EQ(options->selectedCard(), CardType::AviomAnetCard);
    // Row 40 does not exist, so the index is invalid and the call reports failure.
    EXPECT_FALSE(rack.setData(rack.index(40), 1, SelectedCardIndexRole));
    // Even the accepted choice sends no dataChanged, so a view is not told of it by this signal.
    EXPECT_EQ(dataChanged.count(), 0);
    EXPECT_TRUE(rack.flags(rack.index(row)) & Qt::ItemIsEditable);
    // Row 8 is position 9, as position 6 is skipped.
    EXPECT_EQ(rack.rackCards()[9], CardType::AviomAnetCard);
}

TEST(CardOptionModelTest, NamesOfTheCardTypes)
{
    // CardType::None is the one shown as "Empty"; CardType::Empty has no name of its own and falls
    // back to "Unknown", as do the other types without an entry.
    const std::pair<CardType, const char*> names[] = {
        {CardType::None, "Empty"},
        {CardType::AnalogInCard, "Mic/Line In Card"},
        {CardType::AnalogOutCard, "Analog Out Card"},
        {CardType::AesInCard, "AES In"},
        {CardType::AesOutCard, "AES Out"},
        {CardType::AesCard, "AES In/Out"},
        {CardType::Aes42Card, "AES-42 In Card"},
        {CardType::AviomAnetCard, "Aviom D-16 Card"},
        {CardType::AdatCard, "ADAT In/Out Card"},
        {CardType::HdSdiCard, "DH-SDI Card"},
        {CardType::DanteCard, "Dante In/Out Card"},
        {CardType::PortixMadi, "Unknown"},
        {CardType::OscilatorCard, "Unknown"},
        {CardType::Empty, "Unknown"},
    };
    for (const auto& [type, name] : names)
        EXPECT_EQ(CardOptionModel::cardNameForType(type), QLatin1String(name)) << int(type);
}

} // namespace
