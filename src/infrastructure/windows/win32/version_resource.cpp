#include "infrastructure/windows/win32/version_resource.h"

#include "infrastructure/windows/win32/win32_api.h"

#include <cstdio>
#include <cwctype>
#include <vector>

namespace win32 {

namespace {

std::wstring trimmed(const std::wstring &text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && std::iswspace(text[first]) != 0) {
        ++first;
    }
    while (last > first && std::iswspace(text[last - 1]) != 0) {
        --last;
    }
    return text.substr(first, last - first);
}

} // namespace

std::optional<std::wstring> fileDescription(const std::wstring &path)
{
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> resource(size, 0);
    if (GetFileVersionInfoW(path.c_str(), 0, size, resource.data()) == 0) {
        return std::nullopt;
    }
    void *translation = nullptr;
    UINT translationBytes = 0;
    if (VerQueryValueW(resource.data(), L"\\VarFileInfo\\Translation", &translation, &translationBytes) == 0
        || translation == nullptr || translationBytes < 4) {
        return std::nullopt;
    }
    const auto *units = static_cast<const WORD *>(translation);
    wchar_t query[64];
    std::swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\FileDescription", units[0], units[1]);
    void *description = nullptr;
    UINT descriptionUnits = 0;
    if (VerQueryValueW(resource.data(), query, &description, &descriptionUnits) == 0 || description == nullptr
        || descriptionUnits == 0) {
        return std::nullopt;
    }
    return std::wstring(static_cast<const wchar_t *>(description));
}

std::optional<std::wstring> AppNameResolver::nameFor(const std::wstring &path)
{
    if (path.empty()) {
        return std::nullopt;
    }
    if (const auto found = _cache.find(path); found != _cache.end()) {
        return found->second;
    }
    std::optional<std::wstring> name = fileDescription(path);
    if (name) {
        name = trimmed(*name);
        if (name->empty()) {
            name.reset();
        }
    }
    _cache.emplace(path, name);
    return name;
}

} // namespace win32
