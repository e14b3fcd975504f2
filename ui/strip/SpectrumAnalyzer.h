#pragma once

#include "ui/io/SenderSocket.h"
#include "ui/strip/IMeter.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace KestruneCore {
class ISpectrumAnalyzer;
}

namespace UserInterface {

// The band meters of one real-time analyser, lowest band first, and the signal the
// analyser listens to.
class SpectrumAnalyzer : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::SenderSocket* source READ source WRITE setSource NOTIFY sourceChanged)

public:
    SpectrumAnalyzer(KestruneCore::ISpectrumAnalyzer* analyzer, const QList<IMeter*>& bandMeters,
                     QObject* parent = nullptr);

    virtual SenderSocket* source() const;
    // Routes the analyser's input to the sender; null unroutes it.
    void setSource(SenderSocket* source);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    Q_INVOKABLE virtual UserInterface::IMeter* itemAt(int index) const;

signals:
    void sourceChanged();

private:
    KestruneCore::ISpectrumAnalyzer* m_analyzer;
    QList<IMeter*> m_bandMeters;
    QPointer<SenderSocket> m_source;
};

} // namespace UserInterface
