/*
 * Builds a macro model by wrapping the core macros in Macro facades and appending them in list
 * order, then ties it to the macro manager's add, remove and clear signals.
 */
#include "ui/session/MacroModelFactory.h"

#include "core/session/IMacro.h"
#include "core/session/MacroManager.h"
#include "ui/session/Macro.h"
#include "ui/session/MacroModel.h"

namespace UserInterface {

MacroModel* MacroModelFactory::createMacroModel(const QList<KestruneCore::IMacro*>* macros, QObject* parent)
{
    auto* model = new MacroModel(parent);
    if (macros) {
        for (KestruneCore::IMacro* macro : *macros) {
            auto* entry = new Macro(macro, model);
            // Inserting at count() appends. A false return means the facade got no row in the
            // model, so it is deleted here.
            if (!model->insertMacro(entry, model->count()))
                delete entry;
        }
    }

    KestruneCore::MacroManager* manager = KestruneCore::MacroManager::instance();
    // The model is the context object, so Qt drops the connection with it and the captured pointer
    // cannot dangle. The direct call runs inside the emit, before a later change can shift
    // modelIndex.
    QObject::connect(
        manager, &KestruneCore::MacroManager::macroAdded, model,
        [model](KestruneCore::IMacro* macro, int modelIndex) {
            auto* entry = new Macro(macro, model);
            if (!model->insertMacro(entry, modelIndex))
                delete entry;
        },
        Qt::DirectConnection);
    QObject::connect(
        manager, &KestruneCore::MacroManager::macroRemoved, model,
        [model](int modelIndex) { model->removeMacroAt(modelIndex); }, Qt::DirectConnection);
    QObject::connect(manager, &KestruneCore::MacroManager::macrosCleared, model, &MacroModel::clear,
                     Qt::DirectConnection);
    return model;
}

} // namespace UserInterface
