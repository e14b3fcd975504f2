/*
 * Declares the factory for panner facades, used through IPanFactory.
 */
#pragma once

#include "ui/strip/IPanFactory.h"

#include <QObject>

namespace UserInterface {

class PanFactory : public QObject, public IPanFactory
{
    Q_OBJECT

public:
    explicit PanFactory(QObject* parent = nullptr);

    Pan* createPanFor(Kestrune::Core::IPanner* panner, QObject* parent) override;
};

} // namespace UserInterface
