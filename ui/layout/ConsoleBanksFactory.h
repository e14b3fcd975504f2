#pragma once

#include "ui/layout/IConsoleBanksFactory.h"

#include <QObject>

namespace UserInterface {

// An empty bank list; the channel assigner fills it at every session load.
class ConsoleBanksFactory : public QObject, public IConsoleBanksFactory
{
    Q_OBJECT

public:
    using QObject::QObject;

    ConsoleBanks* createConsoleBanks(QObject* parent) override;
};

} // namespace UserInterface
