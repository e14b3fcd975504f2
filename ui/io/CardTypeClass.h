#pragma once

#include <QObject>

namespace UserInterface {

// The kinds of cards, numbered as the core numbers them; Empty and InvalidCardType
// describe rack slots and exist only in the interface.
class CardTypeClass : public QObject
{
    Q_OBJECT

public:
    enum CardType
    {
        None = 0,
        OscilatorCard = 1,
        AnalogInCard = 2,
        AnalogOutCard = 3,
        IOCard = 4,
        HeadphoneCard = 5,
        InternalCard = 6,
        AesInCard = 7,
        AesOutCard = 8,
        AesCard = 9,
        Aes42Card = 10,
        PortixMadi = 11,
        AviomAnetCard = 12,
        AdatCard = 13,
        HdSdiCard = 14,
        DanteCard = 15,
        Empty = 1000,
        InvalidCardType = 1001
    };
    Q_ENUM(CardType)
};

} // namespace UserInterface
