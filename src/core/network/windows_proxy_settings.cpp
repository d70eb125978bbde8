#include "core/network/windows_proxy_settings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

namespace {

std::string trimmed(const std::string &text)
{
    const auto notBlank = [](unsigned char c) { return std::isspace(c) == 0; };
    const auto first = std::find_if(text.begin(), text.end(), notBlank);
    const auto last = std::find_if(text.rbegin(), text.rend(), notBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

namespace WindowsProxySettings {

std::optional<std::string> parse(const std::string &regQueryOutput)
{
    static const std::regex enabled(R"(ProxyEnable\s+REG_DWORD\s+0x1\b)");
    static const std::regex server(R"(ProxyServer\s+REG_SZ\s+(\S+))");
    if (!std::regex_search(regQueryOutput, enabled)) {
        return std::nullopt;
    }
    std::smatch match;
    if (!std::regex_search(regQueryOutput, match, server)) {
        return std::nullopt;
    }
    return pickFromServerList(match[1].str());
}

std::optional<std::string> pickFromServerList(const std::string &value)
{
    if (value.find('=') == std::string::npos) {
        return value;
    }
    std::map<std::string, std::string> byScheme;
    size_t start = 0;
    while (start <= value.size()) {
        const size_t end = std::min(value.find(';', start), value.size());
        const std::string entry = value.substr(start, end - start);
        const size_t equals = entry.find('=');
        if (equals != std::string::npos && equals > 0) {
            byScheme[lowered(trimmed(entry.substr(0, equals)))] = trimmed(entry.substr(equals + 1));
        }
        start = end + 1;
    }
    for (const char *scheme : {"https", "http"}) {
        if (const auto found = byScheme.find(scheme); found != byScheme.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

} // namespace WindowsProxySettings
