#pragma once

#include <QObject>

namespace UserInterface {

class IMatrixBusSend;
class MatrixSelectionList;

// The sends selected in the matrix view, switched together. It watches the selected sends'
// switches, so the view knows whether a press switches the selection on or off.
class MatrixSelectionModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::MatrixSelectionList* currentSelection READ currentSelection
                   NOTIFY currentSelectionChanged)
    Q_PROPERTY(bool singleSelectionModeEnabled READ singleSelectionModeEnabled WRITE setSingleSelectionMode
                   NOTIFY singleSelectionModeEnabledChanged)
    Q_PROPERTY(bool hasEnabledSends READ hasEnabledSends NOTIFY hasEnabledSendsChanged)

public:
    explicit MatrixSelectionModel(QObject* parent = nullptr);

    // The same list for the model's life.
    MatrixSelectionList* currentSelection() const;
    bool singleSelectionModeEnabled() const;
    // Switching on with two or more sends selected clears the selection.
    void setSingleSelectionMode(bool enabled);
    bool hasEnabledSends() const;

    Q_INVOKABLE void addSelection(UserInterface::IMatrixBusSend* send);
    Q_INVOKABLE void removeSelection(UserInterface::IMatrixBusSend* send);
    Q_INVOKABLE void clear();

signals:
    void currentSelectionChanged();
    void singleSelectionModeEnabledChanged();
    void hasEnabledSendsChanged();

private:
    void evaluateHasEnabledSends();

    MatrixSelectionList* const m_selection;
    bool m_singleSelectionMode = false;
    bool m_hasEnabledSends = false;
};

} // namespace UserInterface
