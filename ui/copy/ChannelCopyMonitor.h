#pragma once

#include "core/console/ICopyLimitReporter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace UserInterface {
class Channel;
}

namespace Kestrune::UI {

class ChannelCopyScopeModel;
class Preset;

// Runs channel copies and preset loads for a view and collects the targets that could not
// take a Valvora, a multiband compressor or a dynamic equaliser because the console ran out
// of them. The view reads the lists after its run, tells the user, and clears them.
class ChannelCopyMonitor : public QObject, public Kestrune::Core::ICopyLimitReporter
{
    Q_OBJECT

public:
    explicit ChannelCopyMonitor(QObject* parent = nullptr);
    ~ChannelCopyMonitor() override;

    // A null target does nothing.
    Q_INVOKABLE void copy(UserInterface::Channel* from, UserInterface::Channel* to,
                          Kestrune::UI::ChannelCopyScopeModel* scope);
    Q_INVOKABLE void loadPreset(Kestrune::UI::Preset* preset, UserInterface::Channel* to,
                                Kestrune::UI::ChannelCopyScopeModel* scope);

    Q_INVOKABLE bool hasFailedValvoras() const;
    Q_INVOKABLE bool hasFailedMultibandCompressors() const;
    Q_INVOKABLE bool hasFailedDynamicEqualisers() const;
    // The target names in the order first reported.
    Q_INVOKABLE QStringList failedValvoras() const;
    Q_INVOKABLE QStringList failedMultibandCompressors() const;
    Q_INVOKABLE QStringList failedDynamicEqualisers() const;
    Q_INVOKABLE void clearAllFaults();

    // Reports outside a copy or a preset load are ignored.
    void informValvoraCanNotBeEnabled() override;
    void informMultibandCompressorModeCanNotBeSetToMultiband() override;
    void informEqualiserDynamicsCanNotBeEnabled() override;

signals:
    void valvoraLimitReached();
    void multibandCompressorLimitReached();
    void dynamicEqualiserLimitReached();

private:
    // Whether the report counts: only while a target is set.
    bool noteTarget(QStringList& list);

    UserInterface::Channel* m_target = nullptr;
    QStringList m_failedMultibandCompressors;
    QStringList m_failedDynamicEqualisers;
    QStringList m_failedValvoras;
};

} // namespace Kestrune::UI
