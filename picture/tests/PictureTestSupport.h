#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>
#include <cstdint>

// Small fixtures shared by the picture toolkit's tests.

// Fonts need a QGuiApplication; created once on first use (offscreen platform under CTest).
void ensureGuiApplication();

// A picture of one colour (0x00BBGGRR).
QImage solidPicture(int width, int height, std::int32_t color);

// The colour of a pixel as 0x00BBGGRR, ignoring the unused byte.
std::int32_t colorAt(const QImage& picture, int x, int y);

// The smallest rectangle holding every pixel of the colour; empty when there is none.
QRect boundsOfColor(const QImage& picture, std::int32_t color);

// Number of pixels of the colour.
int countOfColor(const QImage& picture, std::int32_t color);

// Every pixel's unused byte is 0xFF, as Format_RGB32 requires of a picture.
bool allOpaque(const QImage& picture);

// Pixel-for-pixel equality of red, green and blue.
bool samePixels(const QImage& a, const QImage& b);

constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00FF00;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kMagenta = 0xFF00FF;
