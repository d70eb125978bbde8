#pragma once

#include <QByteArray>

#include <variant>

// Raw pixels of the whole desktop: rows top to bottom, each pixel blue, green, red, alpha.
struct RawBgraCaptureFrame {
    QByteArray bytes; // width × height × 4
    int width = 0;
    int height = 0;

    bool isEmpty() const { return bytes.isEmpty() || width <= 0 || height <= 0; }
};

// One captured picture of the screen, in whichever form the platform delivers it.
using CaptureFrame = std::variant<RawBgraCaptureFrame>;
