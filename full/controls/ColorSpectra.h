#pragma once

// The palette's pure logic: wavelength to colour, blending and the paint
// steps, on the bitmaps of DeviceIndependentBitmap.h. No widget code here. The 24-bit bitmaps are
// QImages in Format_BGR888 (blue, green, red bytes); the finished picture is
// in the screen's Format_RGB32.

#include "controls/DeviceIndependentBitmap.h"

#include <QImage>

#include <cstdint>
#include <memory>

namespace ColorSpectra {

// --- Wavelength to colour -------------------------------------------------

// 255 * (weight * factor)^0.8, rounded half to even. A zero weight gives 0
// without touching the power.
int AdjustChannel(double weight, double factor);

// Approximate displayable colour of light of wavelength w (nm). Anything
// whose integer part lies outside 380..780 is black.
void WaveLengthToRGB(double w, std::uint8_t &r, std::uint8_t &g, std::uint8_t &b);

using WaveLengthFunction = void (*)(double w, std::uint8_t &r, std::uint8_t &g, std::uint8_t &b);

// Result codes of BlendBitmaps.
enum BlendResult : int {
    BlendOk = 0, // every row of the result was written into dest
    BlendReadFailed = 1, // a or b gave no buffer
    BlendSizeMismatch = 2, // a and b differ in width or height
    BlendWriteShort = 3, // fewer rows than the height reached dest
};

// dest = weight * a + (1 - weight) * b per byte, rounded half to even, low 8
// bits kept. Works through image buffers a band of rows at a time, so that
// the rows stay in the processor's cache between reading, mixing and writing.
int BlendBitmaps(const QImage &a, const QImage &b, QImage &dest, float weight);

// --- Paint steps ------------------------------------------------------------

// What the palette's picture depends on besides its size.
struct SpectraLook
{
    float blend = 0.5f;
    std::uint32_t blackWhiteHeight = 7;
    bool photoPlateOrder = false;
    double waveLenghtLow = 380.0;
    double waveLenghtHigh = 780.0;
};

// One wavelength per column, the same colour down every row.
void FillSpectrum(QImage &bitmap, const SpectraLook &look,
                  WaveLengthFunction waveLength = WaveLengthToRGB);
// Grey ramp from white at the top to black at the bottom, 256 bands.
void FillGreyRamp(QImage &bitmap);
// The same ramp (laid out over the whole height), drawn only in the rows
// firstRow .. endRow - 1.
void FillGreyRampRows(QImage &bitmap, int firstRow, int endRow);
// Strip of blackWhiteHeight rows at the bottom, black at the left to white at the right.
void FillBlackWhiteBand(QImage &bitmap, const SpectraLook &look);

// Work bitmaps of the palette, kept between paints so that their memory is
// reused; each is sized to the palette at the start of a paint.
struct SpectraBitmaps
{
    QImage spectrum; // 24-bit
    QImage ramp; // 24-bit
    QImage picture; // the result, in the screen's format (QImage::Format_RGB32)
};

// The whole picture of a palette of the given size: the three cases of the
// blend. Returns bitmaps.picture (null when the size is empty).
const QImage &PaintSpectra(const SpectraLook &look, int width, int height, SpectraBitmaps &bitmaps,
                           WaveLengthFunction waveLength = WaveLengthToRGB);

} // namespace ColorSpectra
