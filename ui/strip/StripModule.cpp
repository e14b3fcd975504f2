/*
 * Makes the strip's C++ classes known to the QML type system. Classes built by C++ are registered
 * as uncreatable, so QML can name them but not instantiate them; others get no QML name, being
 * registered anonymously or as bare meta types. A second, small group can be created from QML.
 * Both functions just add to Qt's global type registry, and they must have run before a QML
 * document that uses these types is loaded.
 */
#include "ui/strip/StripModule.h"

#include "ui/scene/KestruneModule.h"
#include "ui/strip/AutomixerModel.h"
#include "ui/strip/BusChannel.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/ControlGroupControlMode.h"
#include "ui/strip/GraphicEqBandModel.h"
#include "ui/strip/GraphicEqModel.h"
#include "ui/strip/IGang.h"
#include "ui/strip/IGraphicEqBand.h"
#include "ui/strip/IGraphicEqItem.h"
#include "ui/strip/AutomixerType.h"
#include "ui/strip/ChannelAutoMixer.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/SoloChannel.h"
#include "ui/strip/SoloMembersModel.h"
#include "ui/strip/ChorusFx.h"
#include "ui/strip/DelayFx.h"
#include "ui/strip/Dynamics.h"
#include "ui/strip/DynamicsProcessor.h"
#include "ui/strip/Effect.h"
#include "ui/strip/EffectModel.h"
#include "ui/strip/EffectTypeModel.h"
#include "ui/strip/EnhancerFx.h"
#include "ui/strip/Equaliser.h"
#include "ui/strip/GlobalTapTempoControl.h"
#include "ui/strip/EqualiserBand.h"
#include "ui/strip/EqualiserBands.h"
#include "ui/strip/FilteredChannelBusSends.h"
#include "ui/strip/FilteredEffectTypeModel.h"
#include "ui/strip/FlangerFx.h"
#include "ui/strip/GroupMember.h"
#include "ui/strip/GroupMembersModel.h"
#include "ui/strip/IMatrixBusSend.h"
#include "ui/strip/IMeter.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/MatrixBusSendModel.h"
#include "ui/strip/MatrixInput.h"
#include "ui/strip/MatrixInputModel.h"
#include "ui/strip/MatrixSelectionList.h"
#include "ui/strip/MatrixSelectionModel.h"
#include "ui/strip/MultiDynamics.h"
#include "ui/strip/PhaserFx.h"
#include "ui/strip/ReverbFx.h"
#include "ui/strip/StereoThickenFx.h"
#include "ui/strip/LcrMeter.h"
#include "ui/strip/Meter.h"
#include "ui/strip/StereoMeter.h"
#include "ui/strip/Input.h"
#include "ui/strip/Insert.h"
#include "ui/strip/Output.h"
#include "ui/strip/Pan.h"
#include "ui/strip/Passband.h"
#include "ui/strip/SpectrumAnalyzer.h"
#include "ui/strip/Valvora.h"

#include <QtQml>

namespace Kestrune::UI {

namespace {
// Fixes the module URI and version 1.0, so a call supplies just the class, its QML name and the
// message. QML can use the name for property types and enums, while an attempt to instantiate it
// fails with reason as the error text.
template <typename Type>
void uncreatable(const char* qmlName, const QString& reason)
{
    qmlRegisterUncreatableType<Type>(KestruneModule::Uri, 1, 0, qmlName, reason);
}
} // namespace

// The QML name is the string argument, not the C++ class name, and the two differ in several calls
// below. Renaming a class therefore leaves QML untouched, while changing the string breaks
// documents that use it.
void StripModule::registerUncreatables()
{
    using namespace UserInterface;
    uncreatable<IMeter>("IMeter", QStringLiteral("Cannot create IMeter from QML"));
    // Two names differ from their classes here: QML says MonoMeter for Meter and StereoMeterClass
    // for StereoMeter.
    uncreatable<Meter>("MonoMeter", QStringLiteral("Cannot create MonoMeter from QML"));
    uncreatable<StereoMeter>("StereoMeterClass", QStringLiteral("Cannot create StereoMeterClass from QML"));
    uncreatable<SpectrumAnalyzer>("SpectrumAnalyzer", QStringLiteral("Cannot create SpectrumAnalyzer from QML"));
    uncreatable<Output>("Output", QStringLiteral("Cannot create Output from QML"));
    uncreatable<Pan>("Pan", QStringLiteral("Cannot create Pan from QML"));
    uncreatable<Passband>("Passband", QStringLiteral("Cannot create Passband from QML"));
    uncreatable<Input>("Input", QStringLiteral("Cannot create Input from QML"));
    uncreatable<Valvora>("Valvora", QStringLiteral("Cannot create Valvora from QML"));
    uncreatable<Insert>("Insert", QStringLiteral("Cannot create Insert from QML"));
    uncreatable<Equaliser>("Equaliser", QStringLiteral("Cannot create Equaliser from QML"));
    uncreatable<EqualiserBands>("EqualiserBands", QStringLiteral("Cannot create EqualiserBands from QML"));
    uncreatable<EqualiserBand>("EqualiserBand", QStringLiteral("Cannot create EqualiserBand from QML"));
    uncreatable<Dynamics>("Dynamics", QStringLiteral("Cannot create Dynamics from QML"));
    uncreatable<MultiDynamics>("MultiDynamics", QStringLiteral("Cannot create MultiDynamics from QML"));
    uncreatable<KeyedDynamics>("KeyedDynamics", QStringLiteral("Cannot create KeyedDynamics from QML"));
    uncreatable<DynamicsProcessor>("DynamicsProcessor", QStringLiteral("Cannot create DynamicsProcessor from QML"));
    uncreatable<GroupMembersModel>("GroupMembersModel", QStringLiteral("Cannot create GroupMembersModel from QML"));
    uncreatable<ChannelBusSends>("ChannelBusSends", QStringLiteral("Cannot create ChannelBusSends from QML"));
    uncreatable<FilteredChannelBusSends>("FilteredChannelBusSends",
                                         QStringLiteral("Cannot create FilteredChannelBusSends from QML"));
    uncreatable<ChannelBusSend>("ChannelBusSend", QStringLiteral("Cannot create ChannelBusSend from QML"));
    // A bus strip reaches its members only through the member list's rows.
    qmlRegisterAnonymousType<GroupMember>(KestruneModule::Uri, 1);
    // The leading :: starts the lookup at the global namespace, so a class of the same name in an
    // enclosing or used namespace cannot be picked instead.
    uncreatable<::AutomixerType>("AutomixerType", QStringLiteral("Cannot create AutomixerType from QML"));
    uncreatable<AutomixerModel>("AutomixerModel", QStringLiteral("Cannot create AutomixerModel from QML"));
    uncreatable<ChannelAutoMixer>("ChannelAutoMixer", QStringLiteral("Cannot create ChannelAutomixer from QML"));
    // Registered by hand because the helper is tied to KestruneModule::Uri; this type belongs to
    // the "worksurface" module, so QML needs that import to name it.
    qmlRegisterUncreatableType<GlobalTapTempoControl>("worksurface", 1, 0, "GlobalTapTempoControl",
                                                      QStringLiteral("Cannot create GlobalTapTempoControl from QML"));
    // An anonymous type can still be held in a property and have its own properties read, but a
    // document cannot declare a property of this type. With no name to version, the call takes a
    // major version alone.
    qmlRegisterAnonymousType<LcrMeter>(KestruneModule::Uri, 1);

    uncreatable<EffectModel>("EffectModel", QStringLiteral("Cannot create EffectModel from QML"));
    uncreatable<Effect>("Effect", QStringLiteral("Cannot create Effect from QML"));
    uncreatable<AbstractFx>("AbstractFx", QStringLiteral("Cannot create AbstractFx from QML"));
    uncreatable<ReverbFx>("ReverbFx", QStringLiteral("Cannot create ReverbFx from QML"));
    uncreatable<DelayFx>("DelayFx", QStringLiteral("Cannot create DelayFx from QML"));
    uncreatable<EnhancerFx>("EnhancerFx", QStringLiteral("Cannot create EnhancerFx from QML"));
    // Carried by the effect's properties, never named in QML.
    qRegisterMetaType<ChorusFx*>();
    // The pointer type is what gets registered, since a property value or QVariant holds the
    // facade by pointer; QML then reaches its parameters through the Q_PROPERTY entries of its
    // meta-object.
    qRegisterMetaType<StereoThickenFx*>();
    qRegisterMetaType<FlangerFx*>();
    qRegisterMetaType<PhaserFx*>();
    // The matrix view reaches these only through properties and roles.
    qmlRegisterAnonymousType<IMatrixBusSend>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<MatrixBusSendModel>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<MatrixInput>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<MatrixInputModel>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<MatrixSelectionList>(KestruneModule::Uri, 1);

    uncreatable<Channel>("Channel", QStringLiteral("Cannot create Channel from QML"));
    uncreatable<BusChannel>("BusChannel", QStringLiteral("Cannot create BusChannel from QML"));
    uncreatable<ControlGroupChannel>("ControlGroupChannel",
                                     QStringLiteral("Cannot create ControlGroupChannel from QML"));
    // The exposed name is shorter than the class: ControlGroupControlMode is ControlGroupMode in
    // QML.
    uncreatable<ControlGroupControlMode>("ControlGroupMode",
                                         QStringLiteral("Cannot create ControlGroupMode object from QML"));
    uncreatable<GraphicEqModel>("GraphicEqModel", QStringLiteral("Cannot create GraphicsEqModel from QML"));
    uncreatable<IGraphicEqItem>("GraphicEqItem", QStringLiteral("Cannot create GraphicsEqItem from QML"));
    uncreatable<IGraphicEqBand>("IGraphicEqBand", QStringLiteral("Cannot create GraphicEqBAnd from QML"));
    uncreatable<GraphicEqBandModel>("GraphicEqBandModel",
                                    QStringLiteral("Cannot create GraphicEqBandModel from QML"));
    uncreatable<IGang>("Gang", QStringLiteral("Cannot create Gang from QML"));
    uncreatable<ChannelList>("ChannelList", QStringLiteral("Cannot create ChannelList from QML"));
    uncreatable<SoloMembersModel>("SoloMembersModel", QStringLiteral("Cannot create SoloMembersModel from QML"));
    uncreatable<SoloChannel>("SoloChannel", QStringLiteral("Cannot create SoloChannel object from QML"));
}

// QML may instantiate these types itself, so each must be a QObject with a default constructor;
// giving one a required constructor argument stops this from compiling.
void StripModule::registerTypes()
{
    using namespace UserInterface;
    qmlRegisterType<MatrixSelectionModel>(KestruneModule::Uri, 1, 0, "MatrixSendSelectionModel");
    // These two go to EffectsUri, so a document must import Kestrune.FX to create them, while the
    // selection model above comes with the main module.
    qmlRegisterType<EffectTypeModel>(EffectsUri, 1, 0, "EffectTypeModel");
    qmlRegisterType<FilteredEffectTypeModel>(EffectsUri, 1, 0, "FilteredEffectTypeModel");
    // The type picker filters by group from QML before any effect facade exists.
    qRegisterMetaType<Effect::EffectGroupType>("UserInterface::Effect::EffectGroupType");
}

} // namespace Kestrune::UI
