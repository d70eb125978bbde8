#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace devserver {

struct CommandLine {
    std::string host = "127.0.0.1";
    int port = 8765;
    bool admin = false;
    bool https = false;
    std::optional<std::filesystem::path> certificate;
    std::optional<std::filesystem::path> key;
    std::optional<std::filesystem::path> seed;
    std::optional<std::filesystem::path> state;
    std::optional<std::filesystem::path> dataFolder;
    std::size_t maxBodyBytes = 32 * 1024 * 1024;
    std::size_t journalSize = 200;
    bool verbose = false;
    bool help = false;
};

// Throws std::invalid_argument with a sentence for the user.
CommandLine parseCommandLine(int argc, char **argv);
const char *usageText();

} // namespace devserver
