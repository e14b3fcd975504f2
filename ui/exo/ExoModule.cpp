/*
 * Makes the expansion-card types known to QML under the module's URI, so that scenes can name them
 * or meet them in properties without creating them. It has to run before QML that uses these types
 * is loaded.
 */
#include "ui/exo/ExoModule.h"

#include "ui/exo/CardOptionModel.h"
#include "ui/exo/ExoCard.h"
#include "ui/exo/ExoController.h"
#include "ui/exo/RackModel.h"
#include "ui/exo/RazidIpConfiguration.h"
#include "ui/scene/KestruneModule.h"

#include <QtQml>

namespace Kestrune::UI {

void ExoModule::registerUncreatables()
{
    qmlRegisterUncreatableType<ExoCard>(KestruneModule::Uri, 1, 0, "ExoCard",
                                        QStringLiteral("Cannot create ExoCard from QML"));
    qmlRegisterUncreatableType<RazidIpConfiguration>(KestruneModule::Uri, 1, 0, "RazidIpConfiguration",
                                                     QStringLiteral("Cannot create RazidIpConfiguration from QML"));
    qmlRegisterUncreatableType<ExoController>(KestruneModule::Uri, 1, 0, "ExoController",
                                              QStringLiteral("Cannot create ExoController from QML"));
    // Known to QML only as the types of properties.
    qmlRegisterAnonymousType<RackModel>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<CardOptionModel>(KestruneModule::Uri, 1);
    // RackModel hands out its option lists as this base pointer inside a QVariant, so the pointer
    // type is registered in its own right.
    qRegisterMetaType<QAbstractListModel*>();
}

} // namespace Kestrune::UI
