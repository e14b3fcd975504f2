/*
 * Registers the layout types under KestruneModule::Uri, version 1.0, in two groups: types that QML
 * may only name, and types it can create or reach as a singleton. Both functions just fill Qt's
 * global type registry, so they have to run before a QML document that uses these names is loaded.
 */
#include "ui/layout/LayoutModule.h"

#include "ui/layout/ChannelBank.h"
#include "ui/layout/ChannelModel.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/layout/KeyboardHelpModel.h"
#include "ui/layout/OverviewDragType.h"
#include "ui/layout/UiSharedViewState.h"
#include "ui/scene/KestruneModule.h"
#include "ui/strip/Channel.h"

#include <QtQml>

namespace Kestrune::UI {

void LayoutModule::registerUncreatables()
{
    // QML can still name an uncreatable type, for instance as a property type; only an attempt to
    // instantiate it fails, with the text given here.
    qmlRegisterUncreatableType<UserInterface::ConsoleBanks>(KestruneModule::Uri, 1, 0, "ConsoleBanks",
                                                            QStringLiteral("Cannot create ConsoleBanks from QML"));
    qmlRegisterUncreatableType<UserInterface::ChannelBank>(KestruneModule::Uri, 1, 0, "ChannelBank",
                                                           QStringLiteral("Cannot create ChannelBank from QML"));
    // The enum values, such as OverviewDragType.DragFromUnused, can be read in QML without an
    // instance.
    qmlRegisterUncreatableType<UserInterface::OverviewDragType>(KestruneModule::Uri, 1, 0, "OverviewDragType",
                                                                QStringLiteral("DragType can't be created in QML."));
    qmlRegisterUncreatableType<UiSharedViewState>(KestruneModule::Uri, 1, 0, "UiSharedViewState",
                                                  QStringLiteral("Shared UI view state can't be created in QML."));
}

void LayoutModule::registerTypes()
{
    // The lists take and hand out strips; the strips' own QML type is registered with the strips.
    qRegisterMetaType<UserInterface::Channel*>("UserInterface::Channel*");
    qmlRegisterType<UserInterface::ChannelModel>(KestruneModule::Uri, 1, 0, "ChannelModel");
    // The provider is a callback: the engine calls it when the singleton is first used, not during
    // registration.
    qmlRegisterSingletonType<KeyboardHelpModel>(KestruneModule::Uri, 1, 0, "KeyboardHelpModel",
                                                &KeyboardHelpModel::singletonProvider);
}

} // namespace Kestrune::UI
