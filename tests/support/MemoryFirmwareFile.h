#pragma once

#include "exo/updaters/IExoFirmwareFile.h"

#include <algorithm>
#include <string>

// A firmware image held in memory. `maximumRead` makes every read return at most that
// many bytes, as a file may.
class MemoryFirmwareFile : public Quorvel::EXO::IExoFirmwareFile
{
public:
    explicit MemoryFirmwareFile(std::string bytes, std::uint32_t version = 0, std::string versionText = {})
        : contents(std::move(bytes))
        , imageVersion(version)
        , text(std::move(versionText))
    {
    }

    std::string contents;
    std::uint32_t imageVersion = 0;
    std::string text;
    std::int64_t maximumRead = -1;
    std::int64_t readPosition = 0;
    // The size the file claims; the contents' size unless a test overrides it.
    std::int64_t claimedSize = -1;

    std::uint32_t version() const override { return imageVersion; }
    std::string versionText() const override { return text; }
    std::int64_t size() const override
    {
        return claimedSize >= 0 ? claimedSize : static_cast<std::int64_t>(contents.size());
    }
    std::int64_t position() const override { return readPosition; }
    bool atEnd() const override { return readPosition >= static_cast<std::int64_t>(contents.size()); }
    std::int64_t read(char* buffer, std::int64_t count) override
    {
        std::int64_t n = std::min<std::int64_t>(count, static_cast<std::int64_t>(contents.size()) - readPosition);
        if (maximumRead >= 0)
            n = std::min(n, maximumRead);
        if (n <= 0)
            return 0;
        std::copy_n(contents.data() + readPosition, n, buffer);
        readPosition += n;
        return n;
    }
};
