#pragma once

#include "exo/ISingleExoCardFactory.h"

#include <memory>

// The library's one-shot card factory of one card kind: `create` makes a `Card` (a
// recording library card), keeps the listener it was handed and counts the calls.
template <typename ICard, typename IListener, typename Card>
class RecordingSingleExoCardFactory : public Quorvel::EXO::ISingleExoCardFactory<ICard, IListener>
{
public:
    explicit RecordingSingleExoCardFactory(Quorvel::EXO::ExoCardType type)
        : cardType(type)
    {
    }

    Quorvel::EXO::ExoCardType type() const override { return cardType; }
    std::shared_ptr<ICard> create(std::shared_ptr<IListener> attached) override
    {
        ++creations;
        listener = std::move(attached);
        card = std::make_shared<Card>();
        card->cardType = cardType;
        return card;
    }

    Quorvel::EXO::ExoCardType cardType;
    std::shared_ptr<IListener> listener;
    std::shared_ptr<Card> card;
    int creations = 0;
};
