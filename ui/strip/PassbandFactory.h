/*
 * Declares the factory that turns a core passband into a connected facade, usable through the
 * IPassbandFactory interface.
 */
#pragma once

#include "ui/strip/IPassbandFactory.h"

#include <QObject>

namespace UserInterface {

class PassbandFactory : public QObject, public IPassbandFactory
{
    Q_OBJECT

public:
    explicit PassbandFactory(QObject* parent = nullptr);

    Passband* createPassbandFor(KestruneCore::IPassband* passband, QObject* parent) override;
};

} // namespace UserInterface
