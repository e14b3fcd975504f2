/*
 * Answers the plug-in interface from public fields that a test may change at any time, with usable
 * defaults for the name, header, view and icon.
 */
#pragma once

#include "plugins/api/IConsoleUiPlugin.h"

#include <QList>
#include <QObject>

// A UI plug-in whose texts, colour and view model the test sets; it keeps the data it is
// given.
class FakeUiPlugin : public Kestrune::UI::IConsoleUiPlugin
{
public:
    QString name() const override { return pluginName; }
    QString description() const override { return pluginDescription; }
    QColor color() const override { return pluginColor; }
    QString viewHeader() const override { return pluginViewHeader; }
    QString viewUrl() const override { return pluginViewUrl; }
    QString iconUrl() const override { return pluginIconUrl; }
    // The model is a member of the plug-in, so a caller must neither delete it nor use it after
    // the plug-in is gone.
    QObject* viewModel() override { return &model; }
    // Null means that this plug-in offers no layout listener.
    Kestrune::UI::IPluginLayoutListener* layout() override { return nullptr; }
    // Appended in order of arrival, repeats and empty data included.
    void receiveDataFromCore(const QByteArray& data) override { received << data; }

    QString pluginName = QStringLiteral("Fake");
    QString pluginDescription;
    QColor pluginColor = Qt::green;
    QString pluginViewHeader = QStringLiteral("Fake header");
    QString pluginViewUrl = QStringLiteral("FakeView.qml");
    QString pluginIconUrl = QStringLiteral("img/mainmenu/remotes");
    QObject model;
    QList<QByteArray> received;
};
