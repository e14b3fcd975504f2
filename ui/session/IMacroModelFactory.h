#pragma once

#include <QList>

class QObject;

namespace KestruneCore {
class IMacro;
}

namespace UserInterface {

class MacroModel;

// Builds the model of a session's placed macros.
class IMacroModelFactory
{
public:
    virtual ~IMacroModelFactory() = default;

    virtual MacroModel* createMacroModel(const QList<KestruneCore::IMacro*>* macros, QObject* parent) = 0;
};

} // namespace UserInterface
