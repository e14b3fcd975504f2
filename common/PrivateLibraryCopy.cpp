#include "common/PrivateLibraryCopy.h"

#include "common/ChosenFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace Kestrune::Common {

PrivateLibraryCopy::PrivateLibraryCopy(const QString& path, qint64 maxBytes)
{
    // Read through one descriptor, opened without blocking and checked for what it is.
    QByteArray bytes;
    QString reason;
    if (!ChosenFile::read(path, maxBytes, bytes, reason)) {
        m_failure = QStringLiteral("The file is not read: ") + reason;
        return;
    }
    // QTemporaryDir makes its folder readable and writable by this user only.
    m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/mixdesk-plugin-XXXXXX"));
    if (!m_folder->isValid()) {
        m_failure = QStringLiteral("No private copy of the file can be made: ") + m_folder->errorString();
        m_folder.reset();
        return;
    }
    const QString copy = m_folder->filePath(QFileInfo(path).fileName());
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        m_failure = QStringLiteral("No private copy of the file can be made: ") + file.errorString();
        return;
    }
    file.close();
    // As the plug-in loader names it, links resolved.
    m_path = QFileInfo(copy).canonicalFilePath();
}

PrivateLibraryCopy::~PrivateLibraryCopy() = default;

} // namespace Kestrune::Common
