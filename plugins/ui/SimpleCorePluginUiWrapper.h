#pragma once

#include "plugins/api/IConsoleUiPlugin.h"

#include <QtGlobal>

#include <memory>

namespace Kestrune::UI {

class IConsoleUiInterface;
class SimpleViewModel;

// Lists a core plug-in that brings no UI plug-in of its own, with a view that only enables
// or disables it. Lives in the GUI thread.
class SimpleCorePluginUiWrapper : public IConsoleUiPlugin
{
public:
    // The interface is the UI plug-in manager, which holds the wrapper: it is kept weakly
    // so that the two do not keep each other alive.
    SimpleCorePluginUiWrapper(quint16 id, const QString& name, const QString& description,
                              const QString& viewHeader, const std::shared_ptr<IConsoleUiInterface>& uiInterface);
    ~SimpleCorePluginUiWrapper() override;

    QString name() const override;
    QString description() const override;
    QColor color() const override;
    QString viewHeader() const override;
    QString viewUrl() const override;
    QString iconUrl() const override;
    // The same model on every call (the list reads it often); the wrapper owns it.
    QObject* viewModel() override;
    IPluginLayoutListener* layout() override;
    void receiveDataFromCore(const QByteArray& data) override;

private:
    quint16 m_id;
    QString m_name;
    QString m_description;
    QString m_viewHeader;
    std::weak_ptr<IConsoleUiInterface> m_uiInterface;
    std::unique_ptr<SimpleViewModel> m_viewModel;
};

} // namespace Kestrune::UI
