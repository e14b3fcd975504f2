/*
 * Gives the help views the Mac key names; on macOS Qt reports the Command key as its Control
 * modifier, hence cmd for ctrl.
 */
#include "ui/layout/KeyboardHelpModel.h"

namespace Kestrune::UI {

KeyboardHelpModel::KeyboardHelpModel(QObject* parent)
    : QObject(parent)
{
}

QString KeyboardHelpModel::ctrlModifierName() const
{
    return QStringLiteral("cmd");
}

QString KeyboardHelpModel::altModifierName() const
{
    return QStringLiteral("option");
}

QObject* KeyboardHelpModel::singletonProvider(QQmlEngine*, QJSEngine*)
{
    return new KeyboardHelpModel();
}

} // namespace Kestrune::UI
