/*
 * Stands in the plug-in list for a core plug-in, answering with the texts given at construction
 * and a fixed colour, view and icon. The one thing it makes is the view model, on first request,
 * which carries the id and the console interface to the switch.
 */
#include "plugins/ui/SimpleCorePluginUiWrapper.h"

#include "plugins/api/IConsoleUiInterface.h"
#include "plugins/ui/SimpleViewModel.h"

#include <QQmlEngine>

namespace Kestrune::UI {

namespace {
const QLatin1String SimpleViewUrl("SimplePlugin.qml");
const QLatin1String SimpleIconUrl("img/mainmenu/diagnostics");
} // namespace

SimpleCorePluginUiWrapper::SimpleCorePluginUiWrapper(quint16 id, const QString& name, const QString& description,
                                                     const QString& viewHeader,
                                                     const std::shared_ptr<IConsoleUiInterface>& uiInterface)
    : m_id(id), m_name(name), m_description(description), m_viewHeader(viewHeader), m_uiInterface(uiInterface)
{
}

// Defined here because the unique_ptr needs the complete SimpleViewModel to delete it, and the
// header only declares that class.
SimpleCorePluginUiWrapper::~SimpleCorePluginUiWrapper() = default;

QString SimpleCorePluginUiWrapper::name() const
{
    return m_name;
}

QString SimpleCorePluginUiWrapper::description() const
{
    return m_description;
}

QColor SimpleCorePluginUiWrapper::color() const
{
    return QColor(Qt::white);
}

QString SimpleCorePluginUiWrapper::viewHeader() const
{
    return m_viewHeader;
}

QString SimpleCorePluginUiWrapper::viewUrl() const
{
    return SimpleViewUrl;
}

QString SimpleCorePluginUiWrapper::iconUrl() const
{
    return SimpleIconUrl;
}

QObject* SimpleCorePluginUiWrapper::viewModel()
{
    if (!m_viewModel) {
        // The interface is the manager that owns this wrapper, so it outlives the model.
        m_viewModel = std::make_unique<SimpleViewModel>(m_id, m_uiInterface.lock().get());
        // Without this the QML engine may claim an object without a parent and delete it, while
        // the unique_ptr would delete it too.
        QQmlEngine::setObjectOwnership(m_viewModel.get(), QQmlEngine::CppOwnership);
    }
    return m_viewModel.get();
}

IPluginLayoutListener* SimpleCorePluginUiWrapper::layout()
{
    // Null makes the manager skip the wrapper on layout changes.
    return nullptr;
}

void SimpleCorePluginUiWrapper::receiveDataFromCore(const QByteArray&) {}

} // namespace Kestrune::UI
