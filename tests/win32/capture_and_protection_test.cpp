#include "infrastructure/windows/win32/data_protection.h"
#include "infrastructure/windows/win32/screen_capture.h"
#include "support/test_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

using namespace win32;

namespace {

struct Pixel {
    std::uint8_t blue, green, red, alpha;
};

Pixel pixelAt(const BgraImage &image, int screenX, int screenY)
{
    const size_t at = (size_t(screenY - image.originY) * size_t(image.width) + size_t(screenX - image.originX)) * 4;
    return {image.bytes[at], image.bytes[at + 1], image.bytes[at + 2], image.bytes[at + 3]};
}

} // namespace

TEST(ScreenCapture, CopiesTheVirtualScreenTopDownAsOpaqueBgra)
{
    // Wine's virtual desktop is one 1920 × 1080 monitor at the origin; a second monitor left of
    // the primary one (a negative origin) cannot be given to it.
    TestWindow red(L"Evidezu red", {100, 50, 300, 150}, RGB(255, 0, 0));
    TestWindow blue(L"Evidezu blue", {1600, 900, 1900, 1060}, RGB(0, 0, 255));
    ASSERT_TRUE(bringToForeground(blue.handle()));
    pumpFor(std::chrono::milliseconds(200));

    const auto image = captureVirtualScreen();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(image->height, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_EQ(image->originX, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(image->originY, GetSystemMetrics(SM_YVIRTUALSCREEN));
    ASSERT_EQ(image->bytes.size(), size_t(image->width) * size_t(image->height) * 4);

    const Pixel inRed = pixelAt(*image, 200, 100);
    EXPECT_EQ((std::array<int, 4>{inRed.blue, inRed.green, inRed.red, inRed.alpha}),
              (std::array<int, 4>{0, 0, 255, 255}));
    // Near the bottom: rows run top to bottom, not bottom-up.
    const Pixel inBlue = pixelAt(*image, 1850, 1050);
    EXPECT_EQ((std::array<int, 4>{inBlue.blue, inBlue.green, inBlue.red, inBlue.alpha}),
              (std::array<int, 4>{255, 0, 0, 255}));
    for (size_t alpha = 3; alpha < image->bytes.size(); alpha += 4 * 997) {
        ASSERT_EQ(image->bytes[alpha], 255) << alpha;
    }
}

TEST(DataProtection, RoundTripsAndTheBlobDoesNotHoldTheToken)
{
    const std::string token = "eyJhbGciOiJIUzI1NiJ9.secret-access-token.signature";
    const std::vector<std::uint8_t> plain(token.begin(), token.end());

    const auto blob = protectForCurrentUser(plain);
    ASSERT_TRUE(blob.has_value());
    EXPECT_EQ(std::search(blob->begin(), blob->end(), plain.begin(), plain.end()), blob->end());
    const std::string secret = "secret-access-token";
    EXPECT_EQ(std::search(blob->begin(), blob->end(), secret.begin(), secret.end()), blob->end());

    EXPECT_EQ(unprotectForCurrentUser(*blob), plain);

    std::vector<std::uint8_t> damaged = *blob;
    damaged[damaged.size() / 2] ^= 0xFF;
    EXPECT_FALSE(unprotectForCurrentUser(damaged).has_value());
    EXPECT_FALSE(unprotectForCurrentUser(plain).has_value()); // a plain token is no blob
}
