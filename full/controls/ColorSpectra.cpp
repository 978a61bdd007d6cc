#include "ColorSpectra.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace ColorSpectra {

namespace {

constexpr QImage::Format kBitmapFormat = QImage::Format_BGR888;

// Makes sure the bitmap stores blue, green, red per pixel.
void EnsureBitmapFormat(QImage &bitmap)
{
    if (!bitmap.isNull() && bitmap.format() != kBitmapFormat)
        bitmap.convertTo(kBitmapFormat);
}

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

// Memory of released image buffers, kept for the next read on this thread.
// Two blocks: a blend holds two buffers at a time.
class BufferCache
{
public:
    ~BufferCache()
    {
        for (Block &block : m_blocks)
            delete[] block.bits;
    }

    std::uint8_t *take(std::size_t bytes, std::size_t &capacity)
    {
        for (Block &block : m_blocks) {
            // Not a block far larger than asked for: it would sit idle.
            if (block.bits && block.capacity >= bytes && block.capacity / 2 <= bytes) {
                std::uint8_t *bits = block.bits;
                capacity = block.capacity;
                block = Block{};
                return bits;
            }
        }
        capacity = bytes;
        return new (std::nothrow) std::uint8_t[bytes];
    }

    void give(std::uint8_t *bits, std::size_t capacity)
    {
        if (capacity >= kSmallest) {
            for (Block &block : m_blocks) {
                if (!block.bits) {
                    block = Block{bits, capacity};
                    return;
                }
            }
        }
        delete[] bits;
    }

private:
    static constexpr std::size_t kSmallest = 4096;
    struct Block {
        std::uint8_t *bits = nullptr;
        std::size_t capacity = 0;
    };
    Block m_blocks[2];
};

thread_local BufferCache t_bufferCache;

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

} // namespace

void BufferRelease::operator()(std::uint8_t *bits) const
{
    t_bufferCache.give(bits, capacity);
}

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

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    // Halves go away from zero: compare twice the remainder with the divisor.
    if (2 * (remainder < 0 ? -remainder : remainder) >= (c < 0 ? -static_cast<std::int64_t>(c) : c))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    if (quotient < INT32_MIN || quotient > INT32_MAX)
        return -1;
    return static_cast<int>(quotient);
}

std::int64_t RowLength(std::int32_t width)
{
    return (static_cast<std::int64_t>(width) * 3 + 3) & ~std::int64_t(3);
}

ImageBuffer ReadImageBuffer(const QImage &bitmap)
{
    ImageBuffer buffer;
    if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0)
        return buffer;
    QImage converted;
    const QImage *source = &bitmap;
    if (bitmap.format() != kBitmapFormat) {
        converted = bitmap.convertToFormat(kBitmapFormat);
        if (converted.isNull())
            return buffer;
        source = &converted;
    }

    BitmapInfoHeader &h = buffer.header;
    h.size = sizeof(BitmapInfoHeader);
    h.width = source->width();
    h.height = source->height();
    h.planes = 1;
    h.bitCount = 24;
    h.compression = 0;
    h.sizeImage = 0;
    h.clrUsed = 0;

    const std::int64_t rowLength = buffer.rowLength();
    const auto total = static_cast<std::size_t>(rowLength * h.height);
    std::size_t capacity = 0;
    std::uint8_t *bits = t_bufferCache.take(total, capacity);
    if (!bits)
        return ImageBuffer{};
    buffer.bits = std::unique_ptr<std::uint8_t[], BufferRelease>(bits, BufferRelease{capacity});

    const auto pixelBytes = static_cast<std::size_t>(h.width) * 3;
    const auto padding = static_cast<std::size_t>(rowLength) - pixelBytes;
    for (std::int32_t row = 0; row < h.height; ++row) {
        std::uint8_t *dst = buffer.bits.get() + row * rowLength;
        // Bottom-up: buffer row 0 is the last line of the picture.
        std::memcpy(dst, source->constScanLine(h.height - 1 - row), pixelBytes);
        if (padding)
            std::memset(dst + pixelBytes, 0, padding);
    }
    return buffer;
}

bool WriteImageBuffer(QImage &bitmap, ImageBuffer buffer)
{
    if (!buffer || bitmap.isNull())
        return false;
    EnsureBitmapFormat(bitmap);
    if (bitmap.isNull())
        return false;

    const BitmapInfoHeader &h = buffer.header;
    const std::int32_t rows = std::min<std::int32_t>(h.height, bitmap.height());
    const auto pixelBytes = static_cast<std::size_t>(std::min<std::int32_t>(h.width, bitmap.width())) * 3;
    const std::int64_t rowLength = buffer.rowLength();
    const qsizetype stride = bitmap.bytesPerLine();
    std::uint8_t *bits = bitmap.bits();
    const int lastLine = bitmap.height() - 1;
    for (std::int32_t row = 0; row < rows; ++row)
        std::memcpy(bits + (lastLine - row) * stride, buffer.bits.get() + row * rowLength, pixelBytes);
    return rows == h.height;
}

BufferPixel GetBufferPixel(const ImageBuffer &buffer, std::int32_t row, std::int32_t column)
{
    Q_ASSERT(row >= 0 && row < buffer.header.height && column >= 0 && column < buffer.header.width);
    const std::uint8_t *p = buffer.bits.get() + row * buffer.rowLength() + std::int64_t(column) * 3;
    return BufferPixel{p[0], p[1], p[2]};
}

void SetBufferPixel(ImageBuffer &buffer, std::int32_t row, std::int32_t column, BufferPixel pixel)
{
    Q_ASSERT(row >= 0 && row < buffer.header.height && column >= 0 && column < buffer.header.width);
    std::uint8_t *p = buffer.bits.get() + row * buffer.rowLength() + std::int64_t(column) * 3;
    p[0] = pixel.blue;
    p[1] = pixel.green;
    p[2] = pixel.red;
}

int BlendBitmaps(const QImage &a, const QImage &b, QImage &dest, float weight)
{
    ImageBuffer bufA = ReadImageBuffer(a);
    if (!bufA)
        return BlendReadFailed;
    ImageBuffer bufB = ReadImageBuffer(b);
    if (!bufB)
        return BlendReadFailed; // bufA goes with it
    if (bufA.header.height != bufB.header.height || bufA.header.width != bufB.header.width)
        return BlendSizeMismatch;

    // Both bytes are 0..255, so every possible mix is worked out once and
    // the rows are blended by table look-up instead of a rounding per byte.
    const std::uint8_t *table = t_mixTable.forWeight(weight);

    const std::int64_t rowLength = bufA.rowLength();
    const auto pixelBytes = static_cast<std::size_t>(bufA.header.width) * 3;
    // Rows often repeat (a ramp band spans several rows, a spectrum is the
    // same in every row): a row whose two inputs equal those of the row
    // before gets that row's result. A's rows are mixed in place, so the
    // last mixed row's original is kept aside for the comparison.
    std::unique_ptr<std::uint8_t[]> lastA(new std::uint8_t[pixelBytes]);
    for (std::int32_t row = 0; row < bufA.header.height; ++row) {
        std::uint8_t *pa = bufA.bits.get() + row * rowLength;
        const std::uint8_t *pb = bufB.bits.get() + row * rowLength;
        if (row > 0 && std::memcmp(pa, lastA.get(), pixelBytes) == 0
            && std::memcmp(pb, pb - rowLength, pixelBytes) == 0) {
            std::memcpy(pa, pa - rowLength, pixelBytes);
            continue;
        }
        std::memcpy(lastA.get(), pa, pixelBytes);
        for (std::size_t i = 0; i < pixelBytes; ++i)
            pa[i] = table[(unsigned(pa[i]) << 8) | pb[i]];
    }
    bufB.bits.reset();

    return WriteImageBuffer(dest, std::move(bufA)) ? BlendOk : BlendWriteShort;
}

QImage NewBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    return QImage(width, height, kBitmapFormat);
}

void FillRect(QImage &bitmap, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (bitmap.isNull())
        return;
    EnsureBitmapFormat(bitmap);
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, bitmap.width());
    bottom = std::min<std::int64_t>(bottom, bitmap.height());
    if (left >= right || top >= bottom)
        return;

    const qsizetype stride = bitmap.bytesPerLine();
    std::uint8_t *bits = bitmap.bits();
    const auto spanBytes = static_cast<std::size_t>(right - left) * 3;
    std::uint8_t *first = bits + top * stride + left * 3;
    if (r == g && g == b) {
        for (std::int64_t y = top; y < bottom; ++y)
            std::memset(bits + y * stride + left * 3, r, spanBytes);
        return;
    }
    for (std::int64_t x = 0; x < right - left; ++x) {
        first[x * 3] = b;
        first[x * 3 + 1] = g;
        first[x * 3 + 2] = r;
    }
    for (std::int64_t y = top + 1; y < bottom; ++y)
        std::memcpy(bits + y * stride + left * 3, first, spanBytes);
}

void FillSpectrum(QImage &bitmap, const SpectraLook &look, WaveLengthFunction waveLength)
{
    if (bitmap.isNull())
        return;
    EnsureBitmapFormat(bitmap);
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

void FillGreyRamp(QImage &bitmap)
{
    if (bitmap.isNull())
        return;
    const int w = bitmap.width();
    const int h = bitmap.height();
    for (int n = 0; n < 256; ++n) {
        const auto grey = static_cast<std::uint8_t>(255 - n);
        FillRect(bitmap, 0, MulDiv(n, h, 256), w, MulDiv(n + 1, h, 256), grey, grey, grey);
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

void SizeBitmap(QImage &bitmap, int width, int height)
{
    if (bitmap.width() == width && bitmap.height() == height && bitmap.format() == kBitmapFormat
        && !bitmap.isNull())
        return;
    bitmap = NewBitmap(width, height);
}

void CopyToScreenImage(const QImage &bitmap, QImage &screen)
{
    if (bitmap.isNull() || bitmap.format() != kBitmapFormat) {
        screen = bitmap.isNull() ? QImage() : bitmap.convertToFormat(QImage::Format_RGB32);
        return;
    }
    const int w = bitmap.width();
    const int h = bitmap.height();
    if (screen.size() != bitmap.size() || screen.format() != QImage::Format_RGB32)
        screen = QImage(w, h, QImage::Format_RGB32);
    if (screen.isNull())
        return;

    const auto sourceBytes = static_cast<std::size_t>(w) * 3;
    const auto targetBytes = static_cast<std::size_t>(w) * 4;
    const qsizetype sourceStride = bitmap.bytesPerLine();
    const qsizetype targetStride = screen.bytesPerLine();
    const std::uint8_t *source = bitmap.constBits();
    std::uint8_t *target = screen.bits();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *in = source + y * sourceStride;
        auto *out = reinterpret_cast<QRgb *>(target + y * targetStride);
        // A line like the one above is copied rather than converted again.
        if (y > 0 && std::memcmp(in, in - sourceStride, sourceBytes) == 0) {
            std::memcpy(out, target + (y - 1) * targetStride, targetBytes);
            continue;
        }
        for (int x = 0; x < w; ++x, in += 3)
            out[x] = 0xFF000000u | (QRgb(in[2]) << 16) | (QRgb(in[1]) << 8) | QRgb(in[0]);
    }
}

QImage PaintSpectra(const SpectraLook &look, int width, int height, SpectraBitmaps &bitmaps,
                    WaveLengthFunction waveLength)
{
    QImage &spectrum = bitmaps.spectrum;
    QImage &ramp = bitmaps.ramp;
    SizeBitmap(spectrum, width, height);
    SizeBitmap(ramp, width, height);

    // Compared as signed 32-bit numbers; a strip as high as the control
    // leaves nothing of the spectrum or the ramp to draw.
    const bool rowsRemain = static_cast<std::int32_t>(look.blackWhiteHeight) < height;
    const bool strip = look.blackWhiteHeight != 0;

    if (look.blend == 1.0f) {
        if (rowsRemain)
            FillGreyRamp(ramp);
        if (strip)
            FillBlackWhiteBand(ramp, look);
        return ramp;
    }
    if (look.blend == 0.0f) {
        if (rowsRemain)
            FillSpectrum(spectrum, look, waveLength);
        if (strip)
            FillBlackWhiteBand(spectrum, look);
        return spectrum;
    }
    if (rowsRemain) {
        FillSpectrum(spectrum, look, waveLength);
        FillGreyRamp(ramp);
    }
    QImage &mixed = bitmaps.mixed;
    SizeBitmap(mixed, width, height);
    if (rowsRemain)
        BlendBitmaps(ramp, spectrum, mixed, look.blend); // a failed blend leaves mixed as it was
    if (strip)
        FillBlackWhiteBand(mixed, look);
    return mixed;
}

} // namespace ColorSpectra
