#pragma once

#include <map>
#include <optional>
#include <string>

namespace win32 {

// The FileDescription of a file's version resource, in the resource's first translation.
// None when the file has no resource, no translation or no description.
std::optional<std::wstring> fileDescription(const std::wstring &path);

// Display names by full executable path: each file is read once for the life of the resolver,
// a missing or blank description included (cached as none). Descriptions come trimmed.
class AppNameResolver {
public:
    std::optional<std::wstring> nameFor(const std::wstring &path);

private:
    std::map<std::wstring, std::optional<std::wstring>> _cache;
};

} // namespace win32
