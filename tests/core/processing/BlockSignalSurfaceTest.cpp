/*
 * Pins down the Qt meta-objects of the processing blocks and their factories, and the names they
 * answer to at run time. One test walks a table of static meta-objects and compares class name,
 * base and own methods with written-out expectations, so a renamed signal, a changed argument or
 * an added slot fails here. The other tests build blocks through their factories and ask
 * qt_metacast for names, expecting either the exact address of the matching part of the object or
 * null. No test here changes a setting or waits for a signal.
 */
#include "core/console/ConsoleSettings.h"
#include "core/console/DynamicsOscAddressBuilder.h"
#include "core/console/EqualiserOscAddressBuilder.h"
#include "core/console/GraphicsEqualiserOscAddressBuilder.h"
#include "core/console/InputOscAddressBuilder.h"
#include "core/console/InsertOscAddressBuilder.h"
#include "core/console/OscAddressBuilder.h"
#include "core/console/OscAddressBuilderFactory.h"
#include "core/console/OutputOscAddressBuilder.h"
#include "core/processing/DynamicsFactory.h"
#include "core/processing/DynamicsProcessor.h"
#include "core/processing/DynamicsProcessorFactory.h"
#include "core/processing/Equaliser.h"
#include "core/processing/EqualiserBand.h"
#include "core/processing/EqualiserBandFactory.h"
#include "core/processing/EqualiserBandsFactory.h"
#include "core/processing/EqualiserFactory.h"
#include "core/processing/GraphicEqualiser.h"
#include "core/processing/GraphicEqualiserBand.h"
#include "core/processing/GraphicEqualiserFactory.h"
#include "core/processing/GraphicEqualiserModel.h"
#include "core/processing/GraphicEqualiserModelFactory.h"
#include "core/processing/Input.h"
#include "core/processing/InputFactory.h"
#include "core/processing/Insert.h"
#include "core/processing/InsertFactory.h"
#include "core/processing/KeyedDynamics.h"
#include "core/processing/MultiBandDynamics.h"
#include "core/processing/Output.h"
#include "core/processing/OutputFactory.h"
#include "core/processing/Panner.h"
#include "core/processing/PannerFactory.h"
#include "core/processing/Passband.h"
#include "core/processing/PassbandFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/RecordingGangControllerFactory.h"

#include <QMetaMethod>
#include <QStringList>

using Common::OscAddress;
using KestruneCore::ChannelType;

// Other parts of the program connect to the blocks by signal signature and method index
// and cast them by name, so the meta-object of each block is checked as a whole here.
namespace {

// Each method of the class itself (not of its bases): "signal name(type arg,...)".
QStringList ownMethods(const QMetaObject& meta)
{
    QStringList methods;
    // methodOffset() is the number of methods inherited from the base classes, so starting there
    // leaves only what this class adds. The index order is kept, which makes the lists below
    // sensitive to the order of declaration as well as to the content.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        QStringList arguments;
        // Parameter names are taken along with the types, so renaming a parameter fails the test
        // too, although Qt ignores these names when it connects by signature.
        for (int a = 0; a < method.parameterCount(); ++a)
            arguments << QString::fromLatin1(method.parameterTypes().at(a) + ' ' + method.parameterNames().at(a));
        // Whatever is not a signal is labelled as a slot, so an invokable method added to a class
        // would also turn up under that label and fail its row.
        const char* kind = method.methodType() == QMetaMethod::Signal ? "signal " : "slot ";
        // Any access other than public is printed as private. The public case prints nothing,
        // which keeps the common entries short.
        const char* access = method.access() == QMetaMethod::Public ? "" : "private ";
        // For a public signal with two floats the parts are "signal ", an empty access, the name
        // and the arguments joined by a bare comma: "signal trimChanged(float trim,float delta)".
        // The expected strings must therefore have no space after a comma. A private slot without
        // arguments gives "slot private finalizeSnapshotLoad()".
        methods << QString::fromLatin1(kind) + access + QString::fromLatin1(method.name()) + '(' +
                       arguments.join(',') + ')';
    }
    return methods;
}

// One row of expectations for one class. The pointers refer to static meta-objects, which last as
// long as the program, so a row owns nothing but its method list.
struct Surface
{
    const QMetaObject* meta;
    const char* className;
    // The direct base. A class slipped in between would fail the row even if everything inherited
    // stayed the same.
    const QMetaObject* base;
    QStringList methods;
};

TEST(BlockSignalSurfaceTest, EachClassDeclaresExactlyItsSignalsInOrder)
{
    // The slot stands last because moc numbers a class's signals before its slots, wherever the
    // class declares them.
    const QStringList input{"signal gainTrackingEnabledChanged(bool enabled)",
                            "signal trimChanged(float trim,float delta)",
                            "signal delayChanged(float delay,float delta)",
                            "signal delayEnabledChanged(bool enabled)",
                            "signal balanceChanged(float balance)",
                            "signal widthChanged(float width)",
                            "signal polarityChanged(KestruneCore::InputPolarity polarity)",
                            "slot trackedGainChanged(float gainDelta)"};
    // Enum arguments are compared as text, so the namespace belongs to the expectation. moc
    // records a type as the header writes it; dropping the namespace there would change the
    // signature and with it what a connection by string has to name.
    const QStringList output{"signal trimChanged(float trim)",
                             "signal outputPositionChanged(KestruneCore::ChannelBusSendPosition position)"};
    const QStringList panner{"signal balanceChanged(float balance)", "signal lcrBlendChanged(float blend)",
                             "signal lrmSendGainChanged(float gain)"};
    const QStringList insert{"signal enabledChanged(bool enabled)", "signal sendTrimChanged(float trim,float delta)",
                             "signal returnTrimChanged(float trim,float delta)"};
    // frequencyCanged and QValueCanged are spelt as the class declares them. Connections by string
    // look up exactly this spelling, so changing it in the class alone would break them at run
    // time and not when compiling.
    const QStringList equaliserBand{"signal nameChanged()",
                                    "signal gainChanged(float gain,float delta)",
                                    "signal frequencyCanged(int frequency)",
                                    "signal QValueCanged(float QValue)",
                                    "signal bandTypeChanged(KestruneCore::EqualiserBandType type)",
                                    "signal dynamicsEnabledChanged(bool enabled)",
                                    "signal dynamicsModeChanged(Kestrune::Core::EqualiserBandDynamicsMode mode)",
                                    "signal dynamicsThresholdChanged(float threshold,float delta)",
                                    "signal dynamicsRatioChanged(float ratio,float delta)",
                                    "signal dynamicsAttackChanged(float attack,float delta)",
                                    "signal dynamicsReleaseChanged(float release,float delta)"};
    // The first two signals carry no value, so a receiver has to read the passband itself after
    // them, while the four filter signals bring the new value along.
    const QStringList passband{"signal enabledChanged()",
                               "signal boundaryChanged()",
                               "signal highPassFilterEnabledChanged(bool newValue)",
                               "signal highPassFilterFrequencyChanged(float newValue)",
                               "signal lowPassFilterEnabledChanged(bool newValue)",
                               "signal lowPassFilterFrequencyChanged(float newValue)"};
    // Trim and enabled pass the ganging mode as their last argument, as does the band's gain
    // signal in the table below. The signals of the other blocks have no such argument.
    const QStringList graphicEqualiser{
        "signal outputTrimChanged(float newTrim,float delta,KestruneCore::GangingMode gangingMode)",
        "signal enabledChanged(bool newValue,KestruneCore::GangingMode gangingMode)", "signal gangIdChanged()",
        "signal currentGangChanged()"};
    // The knee is the one numeric setting here that arrives as a whole number and without a delta;
    // the float settings report the new value together with the change.
    const QStringList dynamicsProcessor{"signal listenChanged(bool newValue)",
                                        "signal processorTypeChanged(KestruneCore::DynamicsProcessorType newType)",
                                        "signal enabledChanged(bool newValue)",
                                        "signal gainChanged(float newValue,float delta)",
                                        "signal rangeChanged(float newValue,float delta)",
                                        "signal thresholdChanged(float newValue,float delta)",
                                        "signal kneeChanged(int newValue)",
                                        "signal ratioChanged(float newValue,float delta)",
                                        "signal attackChanged(float newValue,float delta)",
                                        "signal releaseChanged(float newValue,float delta)",
                                        "signal holdChanged(float newValue,float delta)"};
    // A row with an empty method list still proves something: a class without a Q_OBJECT of its
    // own would hand out its base's static meta-object and fail on the class name. InsertFactory
    // and GraphicEqualiser are in that position, so they have no row here and are covered by the
    // cast tests below.
    const Surface surfaces[] = {
        {&KestruneCore::CoreObject::staticMetaObject, "KestruneCore::CoreObject", &QObject::staticMetaObject,
         {"signal safeEnabledChanged()", "slot setDefaults()"}},
        {&KestruneCore::IInput::staticMetaObject, "KestruneCore::IInput", &KestruneCore::CoreObject::staticMetaObject,
         input},
        {&KestruneCore::Input::staticMetaObject, "KestruneCore::Input", &KestruneCore::IInput::staticMetaObject, {}},
        {&KestruneCore::IOutput::staticMetaObject, "KestruneCore::IOutput",
         &KestruneCore::CoreObject::staticMetaObject, output},
        {&KestruneCore::Output::staticMetaObject, "KestruneCore::Output", &KestruneCore::IOutput::staticMetaObject, {}},
        {&Kestrune::Core::IPanner::staticMetaObject, "Kestrune::Core::IPanner",
         &KestruneCore::CoreObject::staticMetaObject, panner},
        {&Kestrune::Core::Panner::staticMetaObject, "Kestrune::Core::Panner",
         &Kestrune::Core::IPanner::staticMetaObject, {}},
        {&KestruneCore::IInsert::staticMetaObject, "KestruneCore::IInsert",
         &KestruneCore::CoreObject::staticMetaObject, insert},
        {&KestruneCore::Insert::staticMetaObject, "KestruneCore::Insert", &KestruneCore::IInsert::staticMetaObject, {}},
        {&KestruneCore::IInputFactory::staticMetaObject, "KestruneCore::IInputFactory", &QObject::staticMetaObject,
         {"signal inputCreated(KestruneCore::IInput* input)"}},
        {&KestruneCore::InputFactory::staticMetaObject, "KestruneCore::InputFactory",
         &KestruneCore::IInputFactory::staticMetaObject, {}},
        {&KestruneCore::IOutputFactory::staticMetaObject, "KestruneCore::IOutputFactory", &QObject::staticMetaObject,
         {"signal outputCreated(KestruneCore::IOutput* output)"}},
        {&KestruneCore::OutputFactory::staticMetaObject, "KestruneCore::OutputFactory",
         &KestruneCore::IOutputFactory::staticMetaObject, {}},
        {&KestruneCore::IInsertFactory::staticMetaObject, "KestruneCore::IInsertFactory", &QObject::staticMetaObject,
         {"signal insertCreated(KestruneCore::IInsert* insert)"}},
        {&KestruneCore::IEqualiser::staticMetaObject, "KestruneCore::IEqualiser",
         &KestruneCore::CoreObject::staticMetaObject, {"signal enabledChanged(bool enabled)"}},
        {&KestruneCore::Equaliser::staticMetaObject, "KestruneCore::Equaliser",
         &KestruneCore::IEqualiser::staticMetaObject, {}},
        {&KestruneCore::IEqualiserBand::staticMetaObject, "KestruneCore::IEqualiserBand",
         &KestruneCore::CoreObject::staticMetaObject, equaliserBand},
        {&KestruneCore::EqualiserBand::staticMetaObject, "KestruneCore::EqualiserBand",
         &KestruneCore::IEqualiserBand::staticMetaObject, {}},
        {&KestruneCore::IPassband::staticMetaObject, "KestruneCore::IPassband",
         &KestruneCore::CoreObject::staticMetaObject, passband},
        {&KestruneCore::Passband::staticMetaObject, "KestruneCore::Passband", &KestruneCore::IPassband::staticMetaObject,
         {"slot private prepareForSnapshotLoad()", "slot private finalizeSnapshotLoad()"}},
        {&KestruneCore::IGraphicEqualiser::staticMetaObject, "KestruneCore::IGraphicEqualiser",
         &KestruneCore::CoreObject::staticMetaObject, graphicEqualiser},
        {&KestruneCore::IGraphicEqualiserModel::staticMetaObject, "KestruneCore::IGraphicEqualiserModel",
         &QObject::staticMetaObject, {}},
        {&KestruneCore::GraphicEqualiserModel::staticMetaObject, "KestruneCore::GraphicEqualiserModel",
         &KestruneCore::IGraphicEqualiserModel::staticMetaObject, {}},
        {&Kestrune::Core::IGraphicEqualiserBand::staticMetaObject, "Kestrune::Core::IGraphicEqualiserBand",
         &KestruneCore::CoreObject::staticMetaObject,
         {"signal gainChanged(float newGain,float delta,KestruneCore::GangingMode gangingMode)"}},
        {&Kestrune::Core::GraphicEqualiserBand::staticMetaObject, "Kestrune::Core::GraphicEqualiserBand",
         &Kestrune::Core::IGraphicEqualiserBand::staticMetaObject, {}},
        {&Kestrune::Core::IEqualiserFactory::staticMetaObject, "Kestrune::Core::IEqualiserFactory",
         &QObject::staticMetaObject, {"signal equaliserCreated(KestruneCore::IEqualiser* equaliser)"}},
        {&Kestrune::Core::EqualiserFactory::staticMetaObject, "Kestrune::Core::EqualiserFactory",
         &Kestrune::Core::IEqualiserFactory::staticMetaObject, {}},
        {&KestruneCore::IEqualiserBandFactory::staticMetaObject, "KestruneCore::IEqualiserBandFactory",
         &QObject::staticMetaObject, {"signal equaliserBandCreated(KestruneCore::IEqualiserBand* equaliserBand)"}},
        {&KestruneCore::EqualiserBandFactory::staticMetaObject, "KestruneCore::EqualiserBandFactory",
         &KestruneCore::IEqualiserBandFactory::staticMetaObject, {}},
        {&KestruneCore::IGraphicEqualiserFactory::staticMetaObject, "KestruneCore::IGraphicEqualiserFactory",
         &QObject::staticMetaObject, {"signal graphicEqualiserCreated(KestruneCore::IGraphicEqualiser* equaliser)"}},
        {&KestruneCore::GraphicEqualiserFactory::staticMetaObject, "KestruneCore::GraphicEqualiserFactory",
         &KestruneCore::IGraphicEqualiserFactory::staticMetaObject, {}},
        {&KestruneCore::EqualiserBandsFactory::staticMetaObject, "KestruneCore::EqualiserBandsFactory",
         &QObject::staticMetaObject, {}},
        {&KestruneCore::PassbandFactory::staticMetaObject, "KestruneCore::PassbandFactory", &QObject::staticMetaObject,
         {}},
        {&KestruneCore::GraphicEqualiserModelFactory::staticMetaObject, "KestruneCore::GraphicEqualiserModelFactory",
         &QObject::staticMetaObject, {}},
        {&KestruneCore::IDynamicsProcessor::staticMetaObject, "KestruneCore::IDynamicsProcessor",
         &QObject::staticMetaObject, dynamicsProcessor},
        {&KestruneCore::IControllableDynamicsProcessor::staticMetaObject,
         "KestruneCore::IControllableDynamicsProcessor", &KestruneCore::IDynamicsProcessor::staticMetaObject, {}},
        {&KestruneCore::DynamicsProcessor::staticMetaObject, "KestruneCore::DynamicsProcessor",
         &KestruneCore::IControllableDynamicsProcessor::staticMetaObject,
         {"slot private prepareForSnapshotLoad()", "slot private finalizeSnapshotLoad()"}},
        {&KestruneCore::IKeyedDynamics::staticMetaObject, "KestruneCore::IKeyedDynamics",
         &KestruneCore::CoreObject::staticMetaObject,
         {"signal enabledChanged(bool newValue)", "signal modeChanged(KestruneCore::KeyedDynamicsMode mode)",
          "signal sideChainEnabledChanged(bool enabled)"}},
        {&KestruneCore::KeyedDynamics::staticMetaObject, "KestruneCore::KeyedDynamics",
         &KestruneCore::IKeyedDynamics::staticMetaObject, {}},
        {&KestruneCore::IMultiBandDynamics::staticMetaObject, "KestruneCore::IMultiBandDynamics",
         &KestruneCore::CoreObject::staticMetaObject,
         {"signal enabledChanged(bool enabled)", "signal modeChanged(KestruneCore::MultiBandDynamicsMode mode)"}},
        {&KestruneCore::MultiBandDynamics::staticMetaObject, "KestruneCore::MultiBandDynamics",
         &KestruneCore::IMultiBandDynamics::staticMetaObject, {}},
        {&KestruneCore::IDynamicsFactory::staticMetaObject, "KestruneCore::IDynamicsFactory",
         &QObject::staticMetaObject,
         {"signal multibandDynamicsCreated(KestruneCore::IMultiBandDynamics* dynamics)",
          "signal keyedDynamicsCreated(KestruneCore::IKeyedDynamics* dynamics)"}},
        {&KestruneCore::DynamicsFactory::staticMetaObject, "KestruneCore::DynamicsFactory",
         &KestruneCore::IDynamicsFactory::staticMetaObject, {}},
        {&KestruneCore::IDynamicsProcessorFactory::staticMetaObject, "KestruneCore::IDynamicsProcessorFactory",
         &QObject::staticMetaObject, {"signal dynamicsProcessorCreated(KestruneCore::IDynamicsProcessor* processor)"}},
        {&KestruneCore::DynamicsProcessorFactory::staticMetaObject, "KestruneCore::DynamicsProcessorFactory",
         &KestruneCore::IDynamicsProcessorFactory::staticMetaObject, {}},
    };
    // The checks in the loop are EXPECT and not ASSERT, so a mismatch in one class does not hide
    // those in the classes after it.
    for (const Surface& s : surfaces) {
        // All rows fail on the same source lines, so the trace adds the class name that tells them
        // apart.
        SCOPED_TRACE(s.className);
        EXPECT_STREQ(s.meta->className(), s.className);
        // Compared by address: the base has to be that very meta-object, and one that merely has
        // the same class name does not pass.
        EXPECT_EQ(s.meta->superClass(), s.base);
        EXPECT_EQ(ownMethods(*s.meta), s.methods);
        // The count includes inherited properties and the offset is the number inherited, so
        // equality means that the class adds none. For CoreObject both are 1, because QObject
        // brings objectName. The enumerators are checked in the same way.
        EXPECT_EQ(s.meta->propertyCount(), s.meta->propertyOffset());
        EXPECT_EQ(s.meta->enumeratorCount(), s.meta->enumeratorOffset());
        // Unlike the two counts above, this one covers only the class itself, so it is compared
        // with zero directly. It would rise with a constructor marked Q_INVOKABLE.
        EXPECT_EQ(s.meta->constructorCount(), 0);
    }
}

// The empty subclass gives the cast tests a suite name of their own, while the state, the owner
// and the meter, source, receiver and local socket factories they use come from the base fixture.
class BlockCastTest : public ProcessingFixture
{
};

TEST_F(BlockCastTest, BlocksAnswerTheirOwnInterfaceAndFurtherNamesByCast)
{
    // The factory and the address builder are passed on by pointer or used for the call below, so
    // they are created first and, as locals, stay alive until the test ends.
    KestruneCore::InputFactory inputFactory(meterFactory);
    KestruneCore::InputOscAddressBuilder inputBuilder(1, OscAddress(QStringLiteral("/channel/1")), nullptr);
    KestruneCore::IInput* input = inputFactory.createInput(1, ChannelType::Input, &state, &inputBuilder, &owner);
    // qt_metacast compares the text and returns an untyped address. Along the chain of QObject
    // classes that address is the object's own, so the pointer can be compared as it is.
    EXPECT_EQ(input->qt_metacast("KestruneCore::Input"), input);
    EXPECT_EQ(input->qt_metacast("KestruneCore::IInput"), input);
    EXPECT_EQ(input->qt_metacast("KestruneCore::CoreObject"), input);
    // The address interface is a further base with its own place inside the object, so the answer
    // must be the address shifted to that place. static_cast makes the same shift, which is why it
    // stands on the expected side. A caller converts the untyped result without any check, so an
    // unshifted address would make it call through the wrong virtual table.
    EXPECT_EQ(input->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(input));
    EXPECT_EQ(input->qt_metacast("Kestrune::Core::ICopyableInput"),
              static_cast<Kestrune::Core::ICopyableInput*>(input));

    KestruneCore::OutputFactory outputFactory(sourceFactory, meterFactory);
    KestruneCore::OutputOscAddressBuilder outputBuilder(1, OscAddress(QStringLiteral("/channel/1")), nullptr);
    KestruneCore::IOutput* output =
        outputFactory.createOutput(&state, &outputBuilder, 1, ChannelType::Input, nullptr, &owner);
    // The pointer has the interface type, yet the implementation's name is answered, because
    // qt_metacast is virtual and runs in the class that was really built.
    EXPECT_EQ(output->qt_metacast("KestruneCore::Output"), output);
    EXPECT_EQ(output->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(output));
    EXPECT_EQ(output->qt_metacast("Kestrune::Core::ICopyableOutput"),
              static_cast<Kestrune::Core::ICopyableOutput*>(output));

    Kestrune::Core::PannerFactory pannerFactory;
    // The panner takes the general address builder with the part name "pan", where the input and
    // the output take builder classes of their own.
    KestruneCore::OscAddressBuilder panBuilder(1, OscAddress(QStringLiteral("/channel/1")), QStringLiteral("pan"),
                                               nullptr);
    Kestrune::Core::IPanner* panner = pannerFactory.createPanner(&panBuilder, &state, 1, 1, ChannelType::Input,
                                                                 Kestrune::Core::PanType::Channel, &owner);
    EXPECT_EQ(panner->qt_metacast("Kestrune::Core::Panner"), panner);
    // The panner's copy interface answers under its short name only, and it has no address.
    EXPECT_EQ(panner->qt_metacast("ICopyablePanner"), static_cast<Kestrune::Core::ICopyablePanner*>(panner));
    // The name is compared as a whole and no namespace is added or removed, so the qualified form
    // finds nothing. Code that asks by name has to use the short form.
    EXPECT_EQ(panner->qt_metacast("Kestrune::Core::ICopyablePanner"), nullptr);
    EXPECT_EQ(panner->qt_metacast("Common::IOscEntity"), nullptr);

    KestruneCore::InsertFactory insertFactory(&receiverFactory, sourceFactory, meterFactory);
    KestruneCore::InsertOscAddressBuilder insertBuilder(1, OscAddress(QStringLiteral("/channel/1")), 0, nullptr);
    // The insert is checked by the same pattern as the input: its own name gives the object's
    // address, and the two interfaces give shifted ones.
    KestruneCore::IInsert* insert =
        insertFactory.createInsert(&state, &insertBuilder, 1, ChannelType::Input, nullptr, &owner);
    EXPECT_EQ(insert->qt_metacast("KestruneCore::Insert"), insert);
    EXPECT_EQ(insert->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(insert));
    EXPECT_EQ(insert->qt_metacast("Kestrune::Core::ICopyableInsert"),
              static_cast<Kestrune::Core::ICopyableInsert*>(insert));

    // The insert factory has no meta-object of its own.
    EXPECT_EQ(insertFactory.metaObject(), &KestruneCore::IInsertFactory::staticMetaObject);
    // The factory answers through the qt_metacast inherited from IInsertFactory, which knows that
    // class and its bases only. The implementation therefore cannot be recognised by name, nor by
    // qobject_cast.
    EXPECT_EQ(insertFactory.qt_metacast("KestruneCore::InsertFactory"), nullptr);
}

TEST_F(BlockCastTest, EqualiserBlocksAnswerTheirFurtherNamesByCast)
{
    auto settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    // The factories build on each other: the bands factory takes the band factory, and the
    // equaliser factory takes the bands and passband factories. As locals they are destroyed in
    // reverse order, so none goes away before one that was given its address.
    KestruneCore::EqualiserBandFactory bandFactory(meterFactory);
    KestruneCore::EqualiserBandsFactory bandsFactory(settings, &bandFactory);
    KestruneCore::PassbandFactory passbandFactory;
    Kestrune::Core::EqualiserFactory equaliserFactory(&bandsFactory, &passbandFactory, meterFactory, sourceFactory);
    KestruneCore::EqualiserOscAddressBuilder builder(1, OscAddress(QStringLiteral("/channel/1")), nullptr);
    KestruneCore::IEqualiser* equaliser =
        equaliserFactory.createEqualiser(&builder, &state, 1, ChannelType::Input, nullptr, &owner);
    EXPECT_EQ(equaliser->qt_metacast("KestruneCore::Equaliser"), equaliser);
    // The base's name is not compared in Equaliser itself; an unknown name is passed up from class
    // to class until one recognises it or QObject returns null.
    EXPECT_EQ(equaliser->qt_metacast("KestruneCore::CoreObject"), equaliser);
    EXPECT_EQ(equaliser->qt_metacast("Kestrune::Core::ICopyableEqualiser"),
              static_cast<Kestrune::Core::ICopyableEqualiser*>(equaliser));
    // The equaliser itself has no address; its bands and filters have.
    EXPECT_EQ(equaliser->qt_metacast("Common::IOscEntity"), nullptr);

    // The band is taken from the finished equaliser and not made by the band factory directly, so
    // the checks apply to the objects an equaliser hands out. Index 0 relies on at least one band
    // having been built.
    KestruneCore::IEqualiserBand* band = equaliser->band(0);
    EXPECT_EQ(band->qt_metacast("KestruneCore::EqualiserBand"), band);
    EXPECT_EQ(band->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(band));
    EXPECT_EQ(band->qt_metacast("Kestrune::Core::ICopyableEqualiserBand"),
              static_cast<Kestrune::Core::ICopyableEqualiserBand*>(band));

    // The filters come from the same equaliser. They have a private slot pair for snapshot loads
    // in the table above, which the casts here do not touch.
    KestruneCore::IPassband* filters = equaliser->passband();
    EXPECT_EQ(filters->qt_metacast("KestruneCore::Passband"), filters);
    EXPECT_EQ(filters->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(filters));
    EXPECT_EQ(filters->qt_metacast("Kestrune::Core::ICopyablePassband"),
              static_cast<Kestrune::Core::ICopyablePassband*>(filters));

    // The plain factory interfaces answer under their short names.
    EXPECT_EQ(bandsFactory.qt_metacast("IEqualiserBandsFactory"),
              static_cast<KestruneCore::IEqualiserBandsFactory*>(&bandsFactory));
    // Both factories derive directly from QObject, as the table shows, and the plain interface is
    // a second base. The expected address therefore comes from static_cast here too.
    EXPECT_EQ(passbandFactory.qt_metacast("IPassbandFactory"),
              static_cast<KestruneCore::IPassbandFactory*>(&passbandFactory));
    // The qualified name fails here while "Common::IOscEntity" is answered with its namespace, so
    // the right form of a name cannot be inferred from another interface.
    EXPECT_EQ(passbandFactory.qt_metacast("KestruneCore::IPassbandFactory"), nullptr);
}

TEST_F(BlockCastTest, GraphicEqualisersAnswerTheirFurtherNamesByCast)
{
    auto settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    // The gang controller factory is the recording one from the test support; the other
    // dependencies come from the fixture.
    KestruneCore::GraphicEqualiserFactory equaliserFactory(
        meterFactory, localSocketFactory, std::make_shared<RecordingGangControllerFactory>(), scopeManager);
    KestruneCore::OscAddressBuilderFactory addressBuilders(settings);
    // The model factory brings together the equaliser factory, the settings and the address
    // builders, so all three have to exist before it.
    KestruneCore::GraphicEqualiserModelFactory modelFactory(&equaliserFactory, settings, &addressBuilders);
    KestruneCore::IGraphicEqualiserModel* model = modelFactory.createGraphicEqualiserModel(&state, &owner);
    EXPECT_EQ(model->qt_metacast("KestruneCore::GraphicEqualiserModel"), model);
    // The model derives from QObject directly and not from CoreObject, yet it has an address.
    // Having an address and being a core object are independent: the panner above is the opposite
    // case.
    EXPECT_EQ(model->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(model));
    EXPECT_EQ(modelFactory.qt_metacast("IGraphicEqualiserModelFactory"),
              static_cast<KestruneCore::IGraphicEqualiserModelFactory*>(&modelFactory));

    // The graphic equaliser has no meta-object of its own.
    KestruneCore::IGraphicEqualiser* equaliser = model->graphicEq(0);
    // metaObject() is virtual, so getting the interface's meta-object from a built equaliser
    // proves that the implementation does not replace it.
    EXPECT_EQ(equaliser->metaObject(), &KestruneCore::IGraphicEqualiser::staticMetaObject);
    EXPECT_EQ(equaliser->qt_metacast("KestruneCore::GraphicEqualiser"), nullptr);
    EXPECT_EQ(equaliser->qt_metacast("KestruneCore::IGraphicEqualiser"), equaliser);
    // The address interface is still found without a meta-object in the implementation, because
    // the inherited qt_metacast already covers it.
    EXPECT_EQ(equaliser->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(equaliser));

    // A band has neither an address nor a copy interface.
    Kestrune::Core::IGraphicEqualiserBand* band = equaliser->bands().at(0);
    // In contrast to the equaliser that holds it, the band has a meta-object of its own, so the
    // implementation's name is answered.
    EXPECT_EQ(band->qt_metacast("Kestrune::Core::GraphicEqualiserBand"), band);
    EXPECT_EQ(band->qt_metacast("KestruneCore::CoreObject"), band);
    EXPECT_EQ(band->qt_metacast("Common::IOscEntity"), nullptr);
}

TEST_F(BlockCastTest, DynamicsBlocksAnswerTheirFurtherNamesByCast)
{
    KestruneCore::DynamicsProcessorFactory processorFactory(meterFactory);
    KestruneCore::PassbandFactory passbandFactory;
    // The null last argument is the socket factory. The check for the missing side chain below
    // depends on it.
    KestruneCore::DynamicsFactory factory(&processorFactory, &passbandFactory, meterFactory, nullptr);
    KestruneCore::DynamicsOscAddressBuilder builder(1, OscAddress(QStringLiteral("/channel/1")), nullptr);

    // The keyed and the multiband block are made by one factory and share one address builder, so
    // both have to be compatible with the same builder class.
    KestruneCore::IKeyedDynamics* keyed =
        factory.createKeyedDynamics(&state, 1, ChannelType::Input, &builder, nullptr, &owner);
    EXPECT_EQ(keyed->qt_metacast("KestruneCore::KeyedDynamics"), keyed);
    EXPECT_EQ(keyed->qt_metacast("KestruneCore::IKeyedDynamics"), keyed);
    EXPECT_EQ(keyed->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(keyed));
    EXPECT_EQ(keyed->qt_metacast("Kestrune::Core::ICopyableKeyedDynamics"),
              static_cast<Kestrune::Core::ICopyableKeyedDynamics*>(keyed));
    // Built without a socket factory the block has no key input.
    EXPECT_EQ(keyed->sideChain().lock(), nullptr);

    // This call takes one argument fewer than the keyed one, and its block is checked for the same
    // four kinds of answer: implementation, base, address and copy interface.
    KestruneCore::IMultiBandDynamics* multiBand =
        factory.createMultiBandDynamics(&state, 1, ChannelType::Input, &builder, &owner);
    EXPECT_EQ(multiBand->qt_metacast("KestruneCore::MultiBandDynamics"), multiBand);
    EXPECT_EQ(multiBand->qt_metacast("KestruneCore::CoreObject"), multiBand);
    EXPECT_EQ(multiBand->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(multiBand));
    EXPECT_EQ(multiBand->qt_metacast("Kestrune::Core::ICopyableMultiBandDynamics"),
              static_cast<Kestrune::Core::ICopyableMultiBandDynamics*>(multiBand));

    // A processor is no core object: it has no recall safe of its own.
    KestruneCore::IDynamicsProcessor* processor = keyed->processor();
    // The three names are three levels of one chain: DynamicsProcessor derives from
    // IControllableDynamicsProcessor and that from IDynamicsProcessor. All of them therefore give
    // the same address.
    EXPECT_EQ(processor->qt_metacast("KestruneCore::DynamicsProcessor"), processor);
    EXPECT_EQ(processor->qt_metacast("KestruneCore::IControllableDynamicsProcessor"), processor);
    EXPECT_EQ(processor->qt_metacast("KestruneCore::IDynamicsProcessor"), processor);
    EXPECT_EQ(processor->qt_metacast("KestruneCore::CoreObject"), nullptr);
    // indexOfSignal also searches the base classes, so -1 means that the signal exists nowhere in
    // the chain, and connecting to it by string on a processor would fail at run time. The
    // signature is written in Qt's normalised form, with types only and without the parameter
    // names that ownMethods adds.
    EXPECT_EQ(processor->metaObject()->indexOfSignal("safeEnabledChanged()"), -1);
    EXPECT_EQ(processor->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(processor));
    // The copy interface does not depend on the core-object base, so a processor answers to it
    // although the cast to CoreObject gives null.
    EXPECT_EQ(processor->qt_metacast("Kestrune::Core::ICopyableDynamicsProcessor"),
              static_cast<Kestrune::Core::ICopyableDynamicsProcessor*>(processor));
}

} // namespace
