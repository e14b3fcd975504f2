#pragma once

#include <QAbstractListModel>
#include <QPointer>

namespace UserInterface {
class SpectrumAnalyzer;
}

namespace Kestrune::UI {

// The left and right analysers merged into one list of band levels: each band reads the
// louder of the two.
class RtaSpectrumAnalyserModel : public QAbstractListModel
{
    Q_OBJECT

public:
    RtaSpectrumAnalyserModel(UserInterface::SpectrumAnalyzer* first, UserInterface::SpectrumAnalyzer* second,
                             QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    Q_INVOKABLE float valueAt(int index) const;

private:
    QPointer<UserInterface::SpectrumAnalyzer> m_first;
    QPointer<UserInterface::SpectrumAnalyzer> m_second;
};

} // namespace Kestrune::UI
