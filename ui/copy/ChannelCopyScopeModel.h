#pragma once

#include "ui/copy/ChannelCopyScope.h"

#include <QAbstractListModel>
#include <QVariantList>

#include <array>

namespace Kestrune::Core {
class ChannelCopyScope;
}

namespace Kestrune::UI {

// The user's choice of what a channel copy, a preset load or a block copy transfers: one
// item per aspect of a strip, in Scope order. Each view that copies declares its own model
// and configures which items it offers, hides and preselects.
class ChannelCopyScopeModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool scopeSelected READ scopeSelected NOTIFY scopeSelectedChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY allSelectedChanged)
    Q_PROPERTY(QVariantList excludedFromSelectAll READ excludedFromSelectAll WRITE setExcludedFromSelectAll
                   NOTIFY excludedFromSelectAllChanged)
    Q_PROPERTY(QVariantList excludedFromDefault READ excludedFromDefault WRITE setExcludedFromDefault
                   NOTIFY excludedFromDefaultChanged)
    Q_PROPERTY(QVariantList allowedScopes READ allowedScopes WRITE setAllowedScopes NOTIFY allowedScopesChanged)
    Q_PROPERTY(QVariantList excludedScopes READ excludedScopes WRITE setExcludedScopes NOTIFY excludedScopesChanged)

public:
    // The only role: the row's item, for delegates that bind to its own properties.
    static constexpr int ModelDataRole = Qt::UserRole + 1;

    explicit ChannelCopyScopeModel(QObject* parent = nullptr);

    bool scopeSelected() const;
    // Whether that item reads as selected; false outside the items.
    bool scopeSelected(ChannelCopyScope::Scope scope) const;
    bool allSelected() const;

    QVariantList excludedFromSelectAll() const;
    void setExcludedFromSelectAll(const QVariantList& scopes);
    QVariantList excludedFromDefault() const;
    void setExcludedFromDefault(const QVariantList& scopes);
    QVariantList allowedScopes() const;
    void setAllowedScopes(const QVariantList& scopes);
    QVariantList excludedScopes() const;
    void setExcludedScopes(const QVariantList& scopes);

    Q_INVOKABLE Kestrune::UI::ChannelCopyScope* scope(int scope_type) const;
    Q_INVOKABLE Kestrune::UI::ChannelCopyScope* itemAt(int index) const;
    // Anything selected (outside the select-all exclusions) clears everything; otherwise
    // every enabled item outside the exclusions is selected.
    Q_INVOKABLE void toggleSelectAll();

    // The selection applied to what the copy source offers.
    Kestrune::Core::ChannelCopyScope asCoreScope(const Kestrune::Core::ChannelCopyScope& base) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void scopeSelectedChanged();
    void allSelectedChanged();
    void excludedFromSelectAllChanged();
    void excludedFromDefaultChanged();
    void allowedScopesChanged();
    void excludedScopesChanged();

private:
    void addChannelScope(int index, ChannelCopyScope* scope);
    // Deselects every enabled item that is both allowed and in the list.
    void deselectAllowedIn(const QVariantList& scopes);
    bool counts(ChannelCopyScope::Scope scope) const;

    std::array<ChannelCopyScope*, ChannelCopyScope::ScopeCount> m_scopes{};
    QVariantList m_excludedFromSelectAll;
    QVariantList m_excludedFromDefault;
    QVariantList m_allowedScopes;
    QVariantList m_excludedScopes;
};

} // namespace Kestrune::UI
