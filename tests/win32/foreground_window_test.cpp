#include "infrastructure/windows/win32/foreground_window.h"
#include "infrastructure/windows/win32/own_window.h"
#include "infrastructure/windows/win32/single_instance.h"
#include "infrastructure/windows/win32/version_resource.h"
#include "support/test_window.h"

#include <gtest/gtest.h>

using namespace win32;

TEST(ForegroundWindow, ReadsTitleAndExecutableOfTheForegroundWindow)
{
    TestWindow window(L"Evidezu foreground probe", {100, 100, 400, 300});
    ASSERT_TRUE(bringToForeground(window.handle()));

    const auto reading = readForegroundWindow();
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->window, window.handle());
    EXPECT_EQ(reading->title, L"Evidezu foreground probe");
    EXPECT_EQ(reading->processId, GetCurrentProcessId());
    EXPECT_EQ(reading->imagePath, currentExecutablePath());
    EXPECT_EQ(reading->processName, L"win32_foreground_window_test.exe");
}

TEST(ForegroundWindow, CutsALongTitleToTheBufferAndReadsAnUntitledWindowAsEmpty)
{
    const std::wstring longTitle(600, L'x');
    TestWindow titled(longTitle, {50, 50, 300, 200});
    ASSERT_TRUE(bringToForeground(titled.handle()));
    EXPECT_EQ(readForegroundWindow()->title, std::wstring(511, L'x'));

    TestWindow untitled(L"", {60, 60, 300, 200});
    ASSERT_TRUE(bringToForeground(untitled.handle()));
    const auto reading = readForegroundWindow();
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->title, L"");
    EXPECT_EQ(reading->processName, L"win32_foreground_window_test.exe");
}

TEST(ForegroundWindow, ADestroyedForegroundWindowIsNoLongerReported)
{
    TestWindow window(L"Evidezu short-lived", {100, 100, 400, 300});
    ASSERT_TRUE(bringToForeground(window.handle()));
    const HWND gone = window.handle();
    window.destroy();
    pumpFor(std::chrono::milliseconds(200));

    const auto reading = readForegroundWindow();
    if (reading) {
        EXPECT_NE(reading->window, gone);
        EXPECT_NE(reading->title, L"Evidezu short-lived");
    }
}

TEST(ForegroundWindow, AProcessThatCannotBeOpenedIsUnknown)
{
    EXPECT_EQ(processImagePath(0xFFFFFFF0u, 260), L"");
    EXPECT_EQ(fileNameOf(L"C:\\Program Files\\App\\app.exe"), L"app.exe");
    EXPECT_EQ(fileNameOf(L"app.exe"), L"app.exe");
}

namespace {

std::wstring systemFile(const wchar_t *name)
{
    wchar_t folder[MAX_PATH];
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\" + name;
}

std::wstring windowsFile(const wchar_t *name)
{
    wchar_t folder[MAX_PATH];
    GetWindowsDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\" + name;
}

} // namespace

TEST(VersionResource, ReadsTheFileDescriptionOfWinesOwnPrograms)
{
    struct Case {
        std::wstring path;
        std::wstring description;
    };
    const Case cases[] = {
        {windowsFile(L"explorer.exe"), L"Wine Explorer"},
        {windowsFile(L"regedit.exe"), L"Wine Registry Editor"},
        {systemFile(L"kernel32.dll"), L"Wine kernel DLL"},
    };
    for (const Case &item : cases) {
        const auto description = fileDescription(item.path);
        ASSERT_TRUE(description.has_value()) << std::string(item.path.begin(), item.path.end());
        EXPECT_EQ(*description, item.description);
    }
}

TEST(VersionResource, AFileWithoutADescriptionHasNoNameAndIsReadOnlyOnce)
{
    // Wine's notepad carries a version resource without a FileDescription; a missing file
    // carries none at all.
    EXPECT_FALSE(fileDescription(systemFile(L"notepad.exe")).has_value());
    EXPECT_FALSE(fileDescription(L"C:\\no\\such\\file.exe").has_value());

    // A copy of a described file answers once; its removal afterwards changes nothing.
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring copy = std::wstring(folder) + L"evidezu-described.exe";
    ASSERT_NE(CopyFileW(windowsFile(L"regedit.exe").c_str(), copy.c_str(), FALSE), 0);
    AppNameResolver resolver;
    EXPECT_EQ(resolver.nameFor(copy), L"Wine Registry Editor");
    DeleteFileW(copy.c_str());
    EXPECT_EQ(resolver.nameFor(copy), L"Wine Registry Editor");
    EXPECT_FALSE(resolver.nameFor(L"").has_value());
}
