#pragma once

#include "ui/io/ICardModelFactory.h"

#include <QObject>

namespace UserInterface {

class ICardFactory;

// The cards of a device: one row per card slot for the stage racks, whose slots pair an
// input card with an output card, one row per card for every other device.
class CardModelFactory : public QObject, public ICardModelFactory
{
    Q_OBJECT
    Q_INTERFACES(UserInterface::ICardModelFactory)

public:
    explicit CardModelFactory(ICardFactory* cardFactory, QObject* parent = nullptr);

    CardModel* createCardModelForDevice(const std::weak_ptr<KestruneCore::IIODevice>& device,
                                        QObject* parent) override;

private:
    ICardFactory* m_cardFactory;
};

} // namespace UserInterface
