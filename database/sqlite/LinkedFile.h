#pragma once

#include <QString>

namespace Kestrune {
namespace Database {

// The file a path names once its symbolic links are followed: the entry that a file written in
// its place must replace, so that a link stays a link and the file it leads to takes the new
// content (a working file linked into another folder stays linked there). Followed once, link
// by link, and checked: what the path leads to must be a regular file, or nothing yet in a
// folder that is there (a link whose file is not there yet gets that file).
class LinkedFile
{
public:
    // The path itself when it is no link. An empty string, with the reason, when the links
    // go round or too deep, cannot be read, or lead to something that is no regular file or
    // to a missing folder.
    static QString target(const QString& path, QString* refusal = nullptr);
};

} // namespace Database
} // namespace Kestrune
