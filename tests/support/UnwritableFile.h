#pragma once

#include <QString>

// A file (or a folder) this process cannot write, whoever runs it: its write permissions are
// taken away, and for root, who may write any file, it is made immutable too (which takes
// the right to do so, CAP_LINUX_IMMUTABLE). As it was once the object goes.
class UnwritableFile
{
public:
    explicit UnwritableFile(const QString& path);
    ~UnwritableFile();

    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    // Empty once the file cannot be written; otherwise why it could not be made so.
    QString failure() const { return m_failure; }

private:
    bool setImmutable(bool immutable);

    QString m_path;
    unsigned m_mode = 0;
    bool m_immutable = false;
    QString m_failure;
};
