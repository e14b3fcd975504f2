#pragma once

#include "core/io/DeviceType.h"
#include "core/io/PortDeviceType.h"

#include <QObject>

#include <cstddef>
#include <memory>

namespace KestruneCore {

class ICard;

// A device of a port: it holds cards, kept in ascending order of card number.
class IIODevice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IIODevice() override = default;

    virtual unsigned short deviceNumber() const = 0;
    virtual Kestrune::Core::DeviceType deviceType() const = 0;
    virtual Kestrune::Core::PortDeviceType portDeviceType() const = 0;
    virtual bool empty() const = 0;
    virtual std::size_t count() const = 0;
    // Empty when the index is not below count().
    virtual std::weak_ptr<ICard> cardAt(std::size_t index) const = 0;
    // The first card with the number; empty when none.
    virtual std::weak_ptr<ICard> cardWithNumber(unsigned short cardNumber) const = 0;
    virtual void clearAllSocketRoutings() = 0;

signals:
    void cardCountChanged();
};

} // namespace KestruneCore
