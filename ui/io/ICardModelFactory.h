/*
 * Lets callers obtain the card model of a core device without knowing the concrete factory.
 */
#pragma once

#include <QtPlugin>

#include <memory>

class QObject;

namespace KestruneCore {
class IIODevice;
}

namespace UserInterface {

class CardModel;

class ICardModelFactory
{
public:
    virtual ~ICardModelFactory() = default;

    virtual CardModel* createCardModelForDevice(const std::weak_ptr<KestruneCore::IIODevice>& device,
                                                QObject* parent) = 0;
};

} // namespace UserInterface

// Makes qobject_cast to this plain, non-QObject interface possible.
Q_DECLARE_INTERFACE(UserInterface::ICardModelFactory, "ICardModelFactory")
