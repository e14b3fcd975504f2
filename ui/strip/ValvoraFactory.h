/*
 * Declares a factory that builds a tube-block facade together with its meter, using a borrowed
 * meter factory that must outlive the last createValvoraFor call.
 */
#pragma once

#include "ui/strip/IValvoraFactory.h"

#include <QObject>

namespace UserInterface {

class IMeterFactory;

class ValvoraFactory : public QObject, public IValvoraFactory
{
    Q_OBJECT

public:
    explicit ValvoraFactory(IMeterFactory* meterFactory, QObject* parent = nullptr);

    Valvora* createValvoraFor(KestruneCore::IValvora* valvora, QObject* parent) override;

private:
    IMeterFactory* m_meterFactory;
};

} // namespace UserInterface
