#include "infrastructure/windows/win32/input_counting.h"

#include "core/idle/pointer_travel.h"

namespace win32 {

namespace {

constexpr std::uint32_t kInjectedKey = 0x10;   // LLKHF_INJECTED
constexpr std::uint32_t kInjectedMouse = 0x01; // LLMHF_INJECTED
constexpr std::uintptr_t kKeyDown = 256;       // WM_KEYDOWN
constexpr std::uintptr_t kSysKeyDown = 260;    // WM_SYSKEYDOWN
constexpr std::uintptr_t kMouseMove = 0x200;
constexpr std::uintptr_t kLeftDown = 0x201;
constexpr std::uintptr_t kRightDown = 0x204;
constexpr std::uintptr_t kMiddleDown = 0x207;
constexpr std::uintptr_t kWheel = 0x20A;
constexpr std::uintptr_t kHorizontalWheel = 0x20E;

} // namespace

void InputCounting::onKeyboard(const KeyboardMessage &message, std::uint32_t nowTick)
{
    if (message.code < 0 || (message.flags & kInjectedKey) != 0) {
        return;
    }
    if (message.message == kKeyDown || message.message == kSysKeyDown) {
        ++_keyboardTotal;
        ++_keyboardInterval;
        markRealInput(nowTick);
    }
}

void InputCounting::onMouse(const MouseMessage &message, std::uint32_t nowTick)
{
    if (message.code < 0 || (message.flags & kInjectedMouse) != 0) {
        return;
    }
    switch (message.message) {
    case kMouseMove:
        moveTo(message.x, message.y, nowTick);
        break;
    case kLeftDown:
    case kRightDown:
    case kMiddleDown:
        ++_mouseTotal;
        ++_mouseInterval;
        markRealInput(nowTick);
        break;
    case kWheel:
    case kHorizontalWheel:
        markRealInput(nowTick);
        break;
    default:
        break;
    }
}

void InputCounting::moveTo(long x, long y, std::uint32_t nowTick)
{
    if (!_hasLastMovePoint) {
        _hasLastMovePoint = true;
        _lastMoveX = x;
        _lastMoveY = y;
        return;
    }
    if (pointerTravelsFar(static_cast<long long>(x) - _lastMoveX, static_cast<long long>(y) - _lastMoveY)) {
        _lastMoveX = x;
        _lastMoveY = y;
        markRealInput(nowTick);
    }
}

void InputCounting::begin(std::uint32_t nowTick)
{
    _hasLastMovePoint = false;
    _lastRealInputTick = nowTick;
}

void InputCounting::reset()
{
    _keyboardTotal = 0;
    _mouseTotal = 0;
    resetInterval();
}

void InputCounting::resetInterval()
{
    _keyboardInterval = 0;
    _mouseInterval = 0;
}

InputTotals InputCounting::snapshotIntervalAndReset()
{
    const InputTotals taken{_keyboardInterval, _mouseInterval};
    resetInterval();
    return taken;
}

double secondsSinceTick(std::uint32_t nowTick, std::uint32_t thenTick)
{
    const auto span = std::int32_t(nowTick - thenTick);
    return span > 0 ? double(span) / 1000.0 : 0.0;
}

} // namespace win32
