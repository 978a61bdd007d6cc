#include "controls/ColorSpectra.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace ColorSpectra {

namespace {

// Rounds half to even and keeps the low 8 bits, as a byte store of the
// rounded value would. Values far outside 0..255 only arise from weights
// outside 0..1; they wrap instead of overflowing the integer conversion.
std::uint8_t RoundLow8(double v)
{
    if (std::isnan(v))
        return 0;
    double r;
    if (std::fabs(v) < 0x1p51) {
        // Adding and removing 1.5 * 2^52 rounds to an integer in the
        // current (nearest, ties to even) mode without a library call.
        volatile double shifted = v + 0x1.8p52;
        r = shifted - 0x1.8p52;
    } else {
        r = std::fmod(std::nearbyint(v), 256.0);
    }
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(r));
}

// Every possible mix of two bytes for one weight: [first << 8 | second].
// Kept for the weight it was made for, as repaints mostly reuse the weight.
class MixTable
{
public:
    const std::uint8_t *forWeight(float weight)
    {
        if (!m_valid || std::memcmp(&weight, &m_weight, sizeof weight) != 0) {
            const double c = weight;
            for (int x = 0; x < 256; ++x)
                for (int y = 0; y < 256; ++y)
                    m_table[(x << 8) | y] = RoundLow8(c * x + (1.0 - c) * y);
            m_weight = weight;
            m_valid = true;
        }
        return m_table;
    }

private:
    std::uint8_t m_table[256 * 256];
    float m_weight = 0.0f;
    bool m_valid = false;
};

thread_local MixTable t_mixTable;

// a[i] = table[a[i] << 8 | b[i]] for n bytes. Eight bytes at a time in a
// register: one load of each input and one store per group, so no load has
// to wait for bytes just stored. Byte k of each input gives byte k of the
// result, whatever the byte order.
[[gnu::noinline]] void MixRow(const std::uint8_t *table, std::uint8_t *a, const std::uint8_t *b,
                              std::size_t n)
{
    std::size_t i = 0;
    if (n > 0 && std::memcmp(a, a + 1, n - 1) == 0) {
        // One value all along the row (a band of a grey ramp): its 256
        // entries of the table are all the row needs.
        const std::uint8_t *row = table + (unsigned(a[0]) << 8);
        for (; i + 8 <= n; i += 8) {
            std::uint64_t y;
            std::memcpy(&y, b + i, 8);
            const std::uint64_t out = std::uint64_t(row[y & 0xFF])
                                      | std::uint64_t(row[(y >> 8) & 0xFF]) << 8
                                      | std::uint64_t(row[(y >> 16) & 0xFF]) << 16
                                      | std::uint64_t(row[(y >> 24) & 0xFF]) << 24
                                      | std::uint64_t(row[(y >> 32) & 0xFF]) << 32
                                      | std::uint64_t(row[(y >> 40) & 0xFF]) << 40
                                      | std::uint64_t(row[(y >> 48) & 0xFF]) << 48
                                      | std::uint64_t(row[y >> 56]) << 56;
            std::memcpy(a + i, &out, 8);
        }
        for (; i < n; ++i)
            a[i] = row[b[i]];
        return;
    }
    const auto at = [table](std::uint64_t x, std::uint64_t y, int k) {
        return std::uint64_t(table[((x >> k) & 0xFF) << 8 | ((y >> k) & 0xFF)]) << k;
    };
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        const std::uint64_t out = at(x, y, 0) | at(x, y, 8) | at(x, y, 16) | at(x, y, 24)
                                  | at(x, y, 32) | at(x, y, 40) | at(x, y, 48) | at(x, y, 56);
        std::memcpy(a + i, &out, 8);
    }
    for (; i < n; ++i)
        a[i] = table[(unsigned(a[i]) << 8) | b[i]];
}

} // namespace

int AdjustChannel(double weight, double factor)
{
    if (weight == 0.0)
        return 0;
    constexpr double kGamma = 0.8;
    constexpr double kIntensityMax = 255.0;
    return static_cast<int>(std::nearbyint(kIntensityMax * std::pow(weight * factor, kGamma)));
}

void WaveLengthToRGB(double w, std::uint8_t &r, std::uint8_t &g, std::uint8_t &b)
{
    // Every range test is made on the integer part, every formula on w itself.
    std::int64_t n = -1;
    if (w > -2147483649.0 && w < 2147483648.0)
        n = static_cast<std::int64_t>(w); // truncates toward zero

    double red = 0.0, green = 0.0, blue = 0.0;
    if (n >= 380 && n <= 439) {
        red = (440.0 - w) / 60.0;
        blue = 1.0;
    } else if (n >= 440 && n <= 489) {
        green = (w - 440.0) / 50.0;
        blue = 1.0;
    } else if (n >= 490 && n <= 509) {
        green = 1.0;
        blue = (510.0 - w) / 20.0;
    } else if (n >= 510 && n <= 579) {
        red = (w - 510.0) / 70.0;
        green = 1.0;
    } else if (n >= 580 && n <= 644) {
        red = 1.0;
        green = (645.0 - w) / 65.0;
    } else if (n >= 645 && n <= 780) {
        red = 1.0;
    }

    double factor = 0.0;
    if (n >= 380 && n <= 419)
        factor = ((w - 380.0) * 0.7) / 40.0 + 0.3;
    else if (n >= 420 && n <= 700)
        factor = 1.0;
    else if (n >= 701 && n <= 780)
        factor = ((780.0 - w) * 0.7) / 80.0 + 0.3;

    r = static_cast<std::uint8_t>(AdjustChannel(red, factor));
    g = static_cast<std::uint8_t>(AdjustChannel(green, factor));
    b = static_cast<std::uint8_t>(AdjustChannel(blue, factor));
}

int BlendBitmaps(const QImage &a, const QImage &b, QImage &dest, float weight)
{
    const auto readable = [](const QImage &image) {
        return !image.isNull() && image.width() > 0 && image.height() > 0;
    };
    if (!readable(a) || !readable(b))
        return BlendReadFailed;
    if (a.height() != b.height() || a.width() != b.width())
        return BlendSizeMismatch;

    // Both bytes are 0..255, so every possible mix is worked out once and
    // the rows are blended by table look-up instead of a rounding per byte.
    const std::uint8_t *table = t_mixTable.forWeight(weight);

    const std::int32_t height = a.height();
    const std::int64_t rowLength = RowLength(a.width());
    const auto pixelBytes = static_cast<std::size_t>(a.width()) * 3;
    // About a quarter of a megabyte of rows per band.
    const auto band
            = static_cast<std::int32_t>(std::max<std::int64_t>(1, (256 * 1024) / rowLength));

    // Rows often repeat (a ramp band spans several rows, a spectrum is the
    // same in every row): a row whose two inputs equal those of the last
    // mixed row gets that row's result.
    std::unique_ptr<std::uint8_t[]> last(new std::uint8_t[pixelBytes * 3]);
    std::uint8_t *lastA = last.get();
    std::uint8_t *lastB = lastA + pixelBytes;
    std::uint8_t *lastMix = lastB + pixelBytes;
    bool haveLast = false;

    bool allWritten = true;
    for (std::int32_t start = 0; start < height; start += band) {
        const std::int32_t lines = std::min(band, height - start);
        ImageBuffer bufA = ReadImageRows(a, start, lines);
        if (!bufA)
            return BlendReadFailed;
        ImageBuffer bufB = ReadImageRows(b, start, lines);
        if (!bufB)
            return BlendReadFailed; // bufA goes with it

        for (std::int32_t row = 0; row < lines; ++row) {
            std::uint8_t *pa = bufA.bits.get() + row * rowLength;
            const std::uint8_t *pb = bufB.bits.get() + row * rowLength;
            if (haveLast && std::memcmp(pa, lastA, pixelBytes) == 0
                && std::memcmp(pb, lastB, pixelBytes) == 0) {
                std::memcpy(pa, lastMix, pixelBytes);
                continue;
            }
            std::memcpy(lastA, pa, pixelBytes);
            std::memcpy(lastB, pb, pixelBytes);
            MixRow(table, pa, pb, pixelBytes);
            std::memcpy(lastMix, pa, pixelBytes);
            haveLast = true;
        }
        bufB.bits.reset();
        if (!WriteImageBuffer(dest, std::move(bufA)))
            allWritten = false;
    }
    return allWritten ? BlendOk : BlendWriteShort;
}

void FillSpectrum(QImage &bitmap, const SpectraLook &look, WaveLengthFunction waveLength)
{
    if (bitmap.isNull())
        return;
    if (bitmap.format() != kBitmapFormat)
        bitmap.convertTo(kBitmapFormat);
    const int w = bitmap.width();
    const int h = bitmap.height();
    const qsizetype stride = bitmap.bytesPerLine();
    std::uint8_t *bits = bitmap.bits();

    // One wavelength per column into the first line, then the line is
    // copied down: the colour never depends on the row.
    const double span = look.waveLenghtHigh - look.waveLenghtLow;
    for (int i = 0; i < w; ++i) {
        const int column = look.photoPlateOrder ? w - 1 - i : i;
        const double wave = look.waveLenghtLow + (span * i) / w;
        std::uint8_t r = 0, g = 0, b = 0;
        waveLength(wave, r, g, b);
        std::uint8_t *p = bits + std::int64_t(column) * 3;
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
    const auto pixelBytes = static_cast<std::size_t>(w) * 3;
    for (int y = 1; y < h; ++y)
        std::memcpy(bits + y * stride, bits, pixelBytes);
}

void FillGreyRamp(QImage &bitmap) { FillGreyRampRows(bitmap, 0, bitmap.height()); }

void FillGreyRampRows(QImage &bitmap, int firstRow, int endRow)
{
    if (bitmap.isNull())
        return;
    const int w = bitmap.width();
    const int h = bitmap.height();
    for (int n = 0; n < 256; ++n) {
        const auto grey = static_cast<std::uint8_t>(255 - n);
        const std::int64_t top = std::max(MulDiv(n, h, 256), firstRow);
        const std::int64_t bottom = std::min(MulDiv(n + 1, h, 256), endRow);
        FillRect(bitmap, 0, top, w, bottom, grey, grey, grey);
    }
}

void FillBlackWhiteBand(QImage &bitmap, const SpectraLook &look)
{
    if (bitmap.isNull())
        return;
    const int w = bitmap.width();
    const std::int64_t h = bitmap.height();
    // May start above the top when the control shrank after the write.
    const std::int64_t top = h - std::int64_t(look.blackWhiteHeight);
    for (int n = 0; n < 256; ++n) {
        const auto grey = static_cast<std::uint8_t>(n);
        FillRect(bitmap, MulDiv(n, w, 256), top, MulDiv(n + 1, w, 256), h, grey, grey, grey);
    }
}

const QImage &PaintSpectra(const SpectraLook &look, int width, int height, SpectraBitmaps &bitmaps,
                           WaveLengthFunction waveLength)
{
    QImage &spectrum = bitmaps.spectrum;
    QImage &ramp = bitmaps.ramp;
    QImage &picture = bitmaps.picture;
    SizeBitmap(spectrum, width, height);
    SizeBitmap(ramp, width, height);
    if (spectrum.isNull() || ramp.isNull()) {
        // Nothing to show (no size, or no memory for it).
        picture = QImage();
        return picture;
    }

    // Compared as signed 32-bit numbers; a strip as high as the control
    // leaves nothing of the spectrum or the ramp to draw.
    const bool rowsRemain = static_cast<std::int32_t>(look.blackWhiteHeight) < height;
    const bool strip = look.blackWhiteHeight != 0;

    if (look.blend == 1.0f) {
        if (rowsRemain)
            FillGreyRamp(ramp);
        if (strip)
            FillBlackWhiteBand(ramp, look);
        CopyToScreenImage(ramp, picture);
        return picture;
    }
    if (look.blend == 0.0f) {
        if (rowsRemain)
            FillSpectrum(spectrum, look, waveLength);
        if (strip)
            FillBlackWhiteBand(spectrum, look);
        CopyToScreenImage(spectrum, picture);
        return picture;
    }
    // The blend result goes straight into the picture in the screen's format.
    SizeScreenImage(picture, width, height);
    if (picture.isNull())
        return picture;
    if (rowsRemain) {
        // The spectrum's one line, one wavelength per column.
        QImage line = NewBitmap(width, 1);
        FillSpectrum(line, look, waveLength);
        // Then spectrum, ramp and blend a band of rows at a time, so that
        // the blend finds the rows just drawn still in the processor's cache.
        const int band = std::max(1, int((192 * 1024) / RowLength(width)));
        const qsizetype stride = spectrum.bytesPerLine();
        const qsizetype pictureStride = picture.bytesPerLine();
        std::uint8_t *spectrumBits = spectrum.bits();
        std::uint8_t *rampBits = ramp.bits();
        std::uint8_t *pictureBits = picture.bits();
        const auto lineBytes = static_cast<std::size_t>(width) * 3;
        for (int top = 0; top < height; top += band) {
            const int rows = std::min(band, height - top);
            for (int y = top; y < top + rows; ++y)
                std::memcpy(spectrumBits + y * stride, line.constBits(), lineBytes);
            FillGreyRampRows(ramp, top, top + rows);
            const QImage rampRows(rampBits + top * stride, width, rows, stride, kBitmapFormat);
            const QImage spectrumRows(spectrumBits + top * stride, width, rows, stride,
                                      kBitmapFormat);
            QImage pictureRows(pictureBits + top * pictureStride, width, rows, pictureStride,
                               kScreenFormat);
            // A failed blend leaves the picture as it was.
            BlendBitmaps(rampRows, spectrumRows, pictureRows, look.blend);
        }
    }
    if (strip)
        FillBlackWhiteBand(picture, look);
    return picture;
}

} // namespace ColorSpectra
