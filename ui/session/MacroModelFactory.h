#pragma once

#include "ui/session/IMacroModelFactory.h"

#include <QObject>

namespace UserInterface {

// Fills the model from the session's macros in bar order, then keeps it in step with the
// macro manager for as long as the model lives.
class MacroModelFactory : public QObject, public IMacroModelFactory
{
    Q_OBJECT

public:
    using QObject::QObject;

    MacroModel* createMacroModel(const QList<KestruneCore::IMacro*>* macros, QObject* parent) override;
};

} // namespace UserInterface
