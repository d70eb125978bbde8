#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace devserver {

// Uploaded images on disk, each under a random name that doubles as its unguessable address.
class ScreenshotFolder {
public:
    explicit ScreenshotFolder(std::filesystem::path folder);

    // Returns the new file's name.
    std::string store(const std::string &bytes);
    // Only names this folder hands out are read; anything else (a path, "..") is absent.
    std::optional<std::string> read(const std::string &fileName) const;

private:
    std::filesystem::path _folder;
};

// JPEG files start with a start-of-image marker; the frame header gives the size.
bool looksLikeJpeg(const std::string &bytes);
std::optional<std::pair<int, int>> jpegDimensions(const std::string &bytes);

} // namespace devserver
