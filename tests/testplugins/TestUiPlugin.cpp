// A UI plug-in for the host's tests, built like a separately built plug-in: it sees only the
// plug-in API and Qt Core and Gui. Compile definitions choose its id, name and behaviour.
// Its view model records what the host did to the plug-in, one line per call, in the
// property "calls", which the tests read through the plug-in list.

#include "plugins/api/IConsoleUIPluginFactory.h"
#include "plugins/api/IConsoleUiInterface.h"
#include "plugins/api/IConsoleUiPlugin.h"
#include "plugins/api/IEngineUiPlugin.h"
#include "plugins/api/IEngineUiPluginFactory.h"
#include "plugins/api/IPluginLayoutListener.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <memory>
#include <stdexcept>

// The behaviours are numbered macros because #if compares them below, and there an undefined name
// counts as 0. As PLAIN is 0, a behaviour name that nobody defined builds the plain plug-in.
#define TEST_UI_PLUGIN_PLAIN 0
#define TEST_UI_PLUGIN_ENGINE 1
#define TEST_UI_PLUGIN_CREATES_NOTHING 2
#define TEST_UI_PLUGIN_CREATE_THROWS 3

#ifndef TEST_UI_PLUGIN_ID
#define TEST_UI_PLUGIN_ID 7
#endif
#ifndef TEST_UI_PLUGIN_NAME
// Has to be a string literal, since description(), viewHeader() and viewUrl() join it to their own
// text at compile time: "UiP" gives "UiP description" and "qrc:/UiPView.qml".
#define TEST_UI_PLUGIN_NAME "UiP"
#endif
#ifndef TEST_UI_PLUGIN_BEHAVIOUR
#define TEST_UI_PLUGIN_BEHAVIOUR TEST_UI_PLUGIN_PLAIN
#endif
// Whether the plug-in follows the console layout.
#ifndef TEST_UI_PLUGIN_FOLLOWS_LAYOUT
#define TEST_UI_PLUGIN_FOLLOWS_LAYOUT 1
#endif

class TestUiViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
    Q_PROPERTY(QString folder MEMBER m_folder CONSTANT)

public:
    explicit TestUiViewModel(const QString& folder) : m_folder(folder) {}

    QStringList calls() const { return m_calls; }
    void note(const QString& call)
    {
        // The entry goes in before the signal, so whoever answers callsChanged by reading calls
        // already finds it.
        m_calls << call;
        emit callsChanged();
    }

signals:
    void callsChanged();

private:
    QString m_folder;
    QStringList m_calls;
};

namespace {

class TestUiPlugin : public Kestrune::UI::IEngineUiPlugin, public Kestrune::UI::IPluginLayoutListener
{
public:
    explicit TestUiPlugin(const QString& folder) : m_viewModel(folder) {}

    QString name() const override { return QStringLiteral(TEST_UI_PLUGIN_NAME); }
    QString description() const override { return QStringLiteral(TEST_UI_PLUGIN_NAME " description"); }
    QColor color() const override { return QColor(Qt::red); }
    QString viewHeader() const override { return QStringLiteral(TEST_UI_PLUGIN_NAME " header"); }
    QString viewUrl() const override { return QStringLiteral("qrc:/" TEST_UI_PLUGIN_NAME "View.qml"); }
    // An icon the scene tests have among their resources.
    QString iconUrl() const override { return QStringLiteral("img/common/checkmark"); }
    // Points into the plug-in itself: valid only while the plug-in lives, and not to be deleted by
    // whoever receives it.
    QObject* viewModel() override { return &m_viewModel; }
    Kestrune::UI::IPluginLayoutListener* layout() override
    {
        return TEST_UI_PLUGIN_FOLLOWS_LAYOUT ? this : nullptr;
    }

    // Data beginning with "throw" makes the plug-in throw after noting it.
    void receiveDataFromCore(const QByteArray& data) override
    {
        const bool inGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        // One arg() call fills in both values in a single pass, so data holding "%2" is recorded
        // unchanged. Data "abc" arriving in the application's thread reads "received abc in gui".
        m_viewModel.note(QStringLiteral("received %1 in %2")
                             .arg(QString::fromUtf8(data), inGuiThread ? QStringLiteral("gui") : QStringLiteral("other")));
        // Compares bytes and case: "throw" and "throwing" throw, "Throw" does not.
        if (data.startsWith("throw"))
            throw std::runtime_error("receiving failed");
    }

    void setEngineManager(EMS::IEngineManager* engineManager) override
    {
        // Noted as a decimal address, so a test can compare it with the manager it passed; a null
        // manager reads "engineManager 0".
        m_viewModel.note(QStringLiteral("engineManager %1").arg(reinterpret_cast<quintptr>(engineManager)));
    }

    void layoutEdited() override { m_viewModel.note(QStringLiteral("layoutEdited")); }
    void note(const QString& call) { m_viewModel.note(call); }
    void snapshotSelected(quint16 snapshot) override { m_viewModel.note(QStringLiteral("snapshotSelected %1").arg(snapshot)); }

private:
    TestUiViewModel m_viewModel;
};

// Returns the concrete type rather than an interface because the factory methods still call note()
// on it. The plain and the engine behaviour share the last branch and differ only in the factory.
std::shared_ptr<TestUiPlugin> makePlugin(const QString& folder)
{
#if TEST_UI_PLUGIN_BEHAVIOUR == TEST_UI_PLUGIN_CREATES_NOTHING
    Q_UNUSED(folder)
    return nullptr;
#elif TEST_UI_PLUGIN_BEHAVIOUR == TEST_UI_PLUGIN_CREATE_THROWS
    Q_UNUSED(folder)
    throw std::runtime_error("create failed");
#else
    return std::make_shared<TestUiPlugin>(folder);
#endif
}

} // namespace

#if TEST_UI_PLUGIN_BEHAVIOUR == TEST_UI_PLUGIN_ENGINE
// The two class heads differ in their base only. create() overrides a method of either base, while
// createEnginePlugin() is compiled for the engine base alone.
class TestUiPluginFactory : public QObject, public Kestrune::UI::IEngineUiPluginFactory
#else
class TestUiPluginFactory : public QObject, public Kestrune::UI::IConsoleUIPluginFactory
#endif
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.mixdesk.Kestrune.IConsoleUIPluginFactory/1.0")
    Q_INTERFACES(Kestrune::UI::IConsoleUIPluginFactory)

public:
    QString apiVersion() const override { return QStringLiteral("1.0"); }
    quint16 id() const override { return TEST_UI_PLUGIN_ID; }

    std::shared_ptr<Kestrune::UI::IConsoleUiPlugin> create(const QString& folder,
                                                           std::shared_ptr<Kestrune::UI::IConsoleUiInterface>) override
    {
        auto plugin = makePlugin(folder);
        // The pointer is null when the behaviour is to create nothing; that null is then the
        // result. An exception from makePlugin() passes through to the caller. Otherwise this note
        // is the first entry in calls.
        if (plugin)
            plugin->note(QStringLiteral("made by create"));
        return plugin;
    }

#if TEST_UI_PLUGIN_BEHAVIOUR == TEST_UI_PLUGIN_ENGINE
    std::shared_ptr<Kestrune::UI::IEngineUiPlugin>
    createEnginePlugin(const QString& folder, std::shared_ptr<Kestrune::UI::IConsoleUiInterface>) override
    {
        // Makes the same plug-in as create(); the first entry in calls tells which of the two was
        // used.
        auto plugin = makePlugin(folder);
        if (plugin)
            plugin->note(QStringLiteral("made by createEnginePlugin"));
        return plugin;
    }
#endif
};

#include "TestUiPlugin.moc"
