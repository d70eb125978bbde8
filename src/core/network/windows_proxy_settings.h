#pragma once

#include <optional>
#include <string>

// The Windows proxy settings as `reg query` prints the Internet Settings key, reduced to the
// proxy in use ("host:port"), if any. Plain text rules without Qt, so the Wine tests of the
// Win32 core read the real `reg` output with them.
namespace WindowsProxySettings {

// None unless "ProxyEnable REG_DWORD 0x1" and a "ProxyServer REG_SZ" value are both shown.
std::optional<std::string> parse(const std::string &regQueryOutput);

// "host:port" for every scheme, or "http=a:1;https=b:2": the https proxy wins, else the http
// one; keys are trimmed and compared in lower case, values trimmed.
std::optional<std::string> pickFromServerList(const std::string &value);

} // namespace WindowsProxySettings
