// A core plug-in for the host's tests, built like a separately built plug-in: it sees only
// the plug-in API and Qt Core. Compile definitions choose its id, name, description and how
// it misbehaves (or, with TEST_PLUGIN_INSERTS_DURING_RECALL_OF, which recall it asks for a
// new snapshot during). The echo behaviour tells the test what the host did to it through
// postDataFromPlugin, as "<name> <what happened>".

#include "plugins/api/IConsoleInterface.h"
#include "plugins/api/IConsolePlugin.h"
#include "plugins/api/IConsolePluginFactory.h"
#include "plugins/api/IConsolePropertyChangeListener.h"
#include "plugins/api/ISnapshotChangeListener.h"
#include "plugins/api/ISnapshotController.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>

#include <atomic>
#include <memory>
#include <stdexcept>

#define TEST_PLUGIN_ECHO 0
#define TEST_PLUGIN_CREATES_NOTHING 1
#define TEST_PLUGIN_CREATE_THROWS 2
#define TEST_PLUGIN_START_THROWS 3

#ifndef TEST_PLUGIN_ID
#define TEST_PLUGIN_ID 7
#endif
#ifndef TEST_PLUGIN_NAME
#define TEST_PLUGIN_NAME "P"
#endif
#ifndef TEST_PLUGIN_DESCRIPTION
#define TEST_PLUGIN_DESCRIPTION "D"
#endif
#ifndef TEST_PLUGIN_BEHAVIOUR
#define TEST_PLUGIN_BEHAVIOUR TEST_PLUGIN_ECHO
#endif

#ifdef TEST_PLUGIN_USES_HELPER
// The description comes from the helper library lying beside the plug-in.
extern "C" const char* mixdeskTestPluginHelperDescription();
#endif

namespace {

// Keeps the console interface weakly, so that the host can go away before the plug-in.
class Reporter
{
public:
    Reporter(const std::shared_ptr<Kestrune::IConsoleInterface>& console, QString name)
        : m_console(console), m_name(std::move(name))
    {
    }

    void post(const QString& what) const
    {
        if (auto console = m_console.lock())
            console->postDataFromPlugin(TEST_PLUGIN_ID, (m_name + QLatin1Char(' ') + what).toUtf8());
    }

private:
    std::weak_ptr<Kestrune::IConsoleInterface> m_console;
    QString m_name;
};

class PropertyListener : public Kestrune::IConsolePropertyChangeListener
{
public:
    explicit PropertyListener(std::shared_ptr<Reporter> reporter) : m_reporter(std::move(reporter)) {}

    bool isListening() const override { return true; }
    void sessionLoadStarted() override { m_reporter->post(QStringLiteral("sessionLoadStarted")); }
    void sessionLoadFinished() override { m_reporter->post(QStringLiteral("sessionLoadFinished")); }
    void sessionNameChanged(QString name) override { m_reporter->post("sessionNameChanged " + name); }
    void sessionFileUrlChanged(QString fileUrl) override { m_reporter->post("sessionFileUrlChanged " + fileUrl); }
    void busModesChanged() override { m_reporter->post(QStringLiteral("busModesChanged")); }
    void busChangedToGroup() override { m_reporter->post(QStringLiteral("busChangedToGroup")); }
    void busChangedToAux() override { m_reporter->post(QStringLiteral("busChangedToAux")); }

private:
    std::shared_ptr<Reporter> m_reporter;
};

#ifdef TEST_PLUGIN_INSERTS_DURING_RECALL_OF
// The first time the recall of snapshot TEST_PLUGIN_TRIGGERED_BY starts, asks for the recall
// of snapshot TEST_PLUGIN_INSERTS_DURING_RECALL_OF and then for a new snapshot after it: the
// second request reaches the host while the recall it asked for first runs.
class InsertingSnapshotListener : public Kestrune::ISnapshotChangeListener
{
public:
    InsertingSnapshotListener(const std::shared_ptr<Kestrune::IConsoleInterface>& console,
                              std::shared_ptr<Reporter> reporter)
        : m_console(console), m_reporter(std::move(reporter))
    {
    }

    bool isListening() const override { return true; }
    void snapshotLoadStateChanged(int state, quint16 snapshotNumber) override
    {
        if (state != 0 || snapshotNumber != TEST_PLUGIN_TRIGGERED_BY || m_asked.exchange(true))
            return;
        if (auto console = m_console.lock()) {
            console->snapshotController()->load(TEST_PLUGIN_INSERTS_DURING_RECALL_OF);
            console->snapshotController()->create(TEST_PLUGIN_INSERTS_DURING_RECALL_OF);
            m_reporter->post(QStringLiteral("asked for a snapshot after %1").arg(TEST_PLUGIN_INSERTS_DURING_RECALL_OF));
        }
    }
    void snapshotNumberingChanged() override {}
    void snapshotCreated(quint16) override {}
    void snapshotDeleted(quint16) override {}
    void snapshotUpdated(quint16) override {}
    void snapshotRenamed(quint16) override {}

private:
    std::weak_ptr<Kestrune::IConsoleInterface> m_console;
    std::shared_ptr<Reporter> m_reporter;
    std::atomic<bool> m_asked{false};
};
#endif

class TestPlugin : public Kestrune::IConsolePlugin
{
public:
    explicit TestPlugin(std::shared_ptr<Reporter> reporter) : m_reporter(std::move(reporter)) {}

    QString name() const override
    {
        QMutexLocker lock(&m_mutex);
        return m_name;
    }
    QString description() const override
    {
#ifdef TEST_PLUGIN_USES_HELPER
        return QString::fromLatin1(mixdeskTestPluginHelperDescription());
#else
        return QStringLiteral(TEST_PLUGIN_DESCRIPTION);
#endif
    }
    QString version() const override { return QStringLiteral("1"); }
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override
    {
        m_enabled = enabled;
        m_reporter->post(QStringLiteral("enabled %1").arg(enabled));
    }

    void start() override
    {
#if TEST_PLUGIN_BEHAVIOUR == TEST_PLUGIN_START_THROWS
        throw std::runtime_error("start failed");
#else
        m_reporter->post(QStringLiteral("started"));
#endif
    }
    void stop() override { m_reporter->post(QStringLiteral("stopped")); }

    // "name:<text>" renames the plug-in; everything is echoed back.
    void receiveData(const QByteArray& data) override
    {
        if (data.startsWith("name:")) {
            QMutexLocker lock(&m_mutex);
            m_name = QString::fromUtf8(data.mid(5));
        }
        m_reporter->post("received " + QString::fromUtf8(data));
    }

private:
    std::shared_ptr<Reporter> m_reporter;
    mutable QMutex m_mutex;
    QString m_name = QStringLiteral(TEST_PLUGIN_NAME);
    std::atomic<bool> m_enabled{true};
};

} // namespace

class TestPluginFactory : public QObject, public Kestrune::IConsolePluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.mixdesk.Kestrune.IConsolePluginFactory/1.0")
    Q_INTERFACES(Kestrune::IConsolePluginFactory)

public:
    QString apiVersion() const override { return QStringLiteral("1.0"); }
    quint16 id() const override { return TEST_PLUGIN_ID; }

    std::shared_ptr<Kestrune::IConsolePlugin> create(std::shared_ptr<Kestrune::IConsoleInterface> console) override
    {
#if TEST_PLUGIN_BEHAVIOUR == TEST_PLUGIN_CREATES_NOTHING
        Q_UNUSED(console)
        return nullptr;
#elif TEST_PLUGIN_BEHAVIOUR == TEST_PLUGIN_CREATE_THROWS
        Q_UNUSED(console)
        throw std::runtime_error("create failed");
#else
        auto reporter = std::make_shared<Reporter>(console, QStringLiteral(TEST_PLUGIN_NAME));
        // Registered from inside create: the host must accept it already.
        console->registerListener(std::shared_ptr<Kestrune::IConsolePropertyChangeListener>(
            std::make_shared<PropertyListener>(reporter)));
#ifdef TEST_PLUGIN_INSERTS_DURING_RECALL_OF
        console->registerListener(std::shared_ptr<Kestrune::ISnapshotChangeListener>(
            std::make_shared<InsertingSnapshotListener>(console, reporter)));
#endif
        return std::make_shared<TestPlugin>(reporter);
#endif
    }
};

#include "TestCorePlugin.moc"
