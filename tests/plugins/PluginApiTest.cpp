/*
 * Checks what a separately built plug-in relies on: that its factory is found by the interface
 * identifier, and that the enumerations keep their size and numbers. A sample factory is looked up
 * through Qt's meta-object system, starting from a plain QObject pointer. The sizes are checked
 * while compiling and a selection of the values at run time.
 */
#include "plugins/api/IChannelBusSendChangeListener.h"
#include "plugins/api/IChannelChangeListener.h"
#include "plugins/api/IChannelDynamicsChangeListener.h"
#include "plugins/api/IChannelEqualiserChangeListener.h"
#include "plugins/api/IChannelInputChangeListener.h"
#include "plugins/api/IChannelInsertChangeListener.h"
#include "plugins/api/IConsoleInterface.h"
#include "plugins/api/IConsolePlugin.h"
#include "plugins/api/IConsolePluginFactory.h"
#include "plugins/api/IConsolePropertyChangeListener.h"
#include "plugins/api/IConsolePropertyController.h"
#include "plugins/api/IGraphicsEqualiserChangeListener.h"
#include "plugins/api/IMatrixChangeListener.h"
#include "plugins/api/ISnapshotChangeListener.h"
#include "plugins/api/InterfaceEqualiserBandDynamicsMode.h"
#include "plugins/api/InterfaceMeterType.h"

#include <gtest/gtest.h>

#include <QPluginLoader>
#include <type_traits>

namespace {

// The shape of a separately built plug-in: a root object that answers for the factory.
class ExamplePluginFactory : public QObject, public Kestrune::IConsolePluginFactory
{
    Q_OBJECT
    Q_INTERFACES(Kestrune::IConsolePluginFactory)

public:
    QString apiVersion() const override { return QStringLiteral("1.0"); }
    quint16 id() const override { return 42; }
    // No test here makes a plug-in, so an empty pointer will do.
    std::shared_ptr<Kestrune::IConsolePlugin> create(std::shared_ptr<Kestrune::IConsoleInterface>) override
    {
        return nullptr;
    }
};

// A type that is no enumeration gives false, even if it is four bytes long.
template<typename Enum>
constexpr bool is32BitEnum = std::is_enum_v<Enum> && sizeof(Enum) == 4;

TEST(PluginApiTest, TheFactoryIsFoundUnderItsIdentifier)
{
    ExamplePluginFactory factory;
    QObject* root = &factory;
    const QByteArray iid(KESTRUNE_CONSOLE_PLUGIN_FACTORY_IID);
    EXPECT_TRUE(iid.endsWith(".Kestrune.IConsolePluginFactory/1.0"));
    // Together with the check of the ending, this demands that some text stands before ".Kestrune"
    // in the identifier.
    EXPECT_FALSE(iid.startsWith(".Kestrune"));
    auto* found = static_cast<Kestrune::IConsolePluginFactory*>(root->qt_metacast(iid.constData()));
    // The factory is the second base class, so its part of the object has another address than the
    // QObject part. The untyped pointer from the lookup must already be adjusted, because the
    // static_cast from void cannot do it.
    ASSERT_EQ(found, static_cast<Kestrune::IConsolePluginFactory*>(&factory));
    EXPECT_EQ(found->id(), 42);
    EXPECT_EQ(qobject_cast<Kestrune::IConsolePluginFactory*>(root), found);
}

TEST(PluginApiTest, EnumerationsAre32BitsWithTheirValues)
{
    // Host and plug-in are compiled apart and exchange these types, so a different size on one
    // side would break the calls between them.
    static_assert(is32BitEnum<Kestrune::InterfaceChannelType>);
    static_assert(is32BitEnum<Kestrune::InterfaceControlGroupMode>);
    static_assert(is32BitEnum<Kestrune::InterfaceInputPolarity>);
    static_assert(is32BitEnum<Kestrune::InterfaceInsertType>);
    static_assert(is32BitEnum<Kestrune::InterfaceEqualiserBandType>);
    static_assert(is32BitEnum<Kestrune::InterfaceEqualiserBandDynamicsMode>);
    static_assert(is32BitEnum<Kestrune::InterfaceMultiBandDynamicsMode>);
    static_assert(is32BitEnum<Kestrune::InterfaceKeyedDynamicsMode>);
    static_assert(is32BitEnum<Kestrune::InterfaceMeterType>);
    static_assert(is32BitEnum<Kestrune::InterfaceConsoleType>);
    static_assert(is32BitEnum<Kestrune::InterfaceStereoMode>);
    static_assert(is32BitEnum<Kestrune::InterfaceBusMode>);

    // A built plug-in contains these numbers, not the names, so inserting or reordering
    // enumerators would change their meaning for it.
    EXPECT_EQ(int(Kestrune::InterfaceChannelType::Group), 7);
    EXPECT_EQ(int(Kestrune::InterfaceChannelType::Solo), 5);
    EXPECT_EQ(int(Kestrune::InterfaceInputPolarity::RightReversed), 3);
    EXPECT_EQ(int(Kestrune::InterfaceInsertType::PreProcessing), 1);
    EXPECT_EQ(int(Kestrune::InterfaceMeterType::Right), 2);
    EXPECT_EQ(int(Kestrune::InterfaceKeyedDynamicsMode::Ducker), 2);
    EXPECT_EQ(int(Kestrune::InterfaceMultiBandDynamicsMode::DeEsser), 2);
    EXPECT_EQ(int(Kestrune::InterfaceConsoleType::M60), 1);
}

} // namespace

#include "PluginApiTest.moc"
