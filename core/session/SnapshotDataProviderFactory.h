/*
 * Keeps a default snapshot data provider and supplies it as it is, or joined with a source
 * snapshot in a copy provider.
 */
#pragma once

#include "core/session/ISnapshotDataProviderFactory.h"

#include <QObject>

namespace KestruneCore {

class SnapshotDataProviderFactory : public QObject, public ISnapshotDataProviderFactory
{
    Q_OBJECT

public:
    explicit SnapshotDataProviderFactory(const std::shared_ptr<ISnapshotDataProvider>& defaultProvider,
                                         QObject* parent = nullptr);

    std::shared_ptr<ISnapshotDataProvider> defaultSnapshotProvider() override;
    std::shared_ptr<ISnapshotDataProvider> copySnapshotDataProvider(ISnapshotContext* source) override;

private:
    // Shared ownership keeps the provider alive as long as this factory, whatever callers let go
    // of.
    std::shared_ptr<ISnapshotDataProvider> m_defaultProvider;
};

} // namespace KestruneCore
