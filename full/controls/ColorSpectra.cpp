#include "ColorSpectra.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace ColorSpectra {

namespace {

constexpr QImage::Format kBitmapFormat = QImage::Format_BGR888;
constexpr QImage::Format kScreenFormat = QImage::Format_RGB32;

// Drawing works on 24-bit bitmaps and on the screen's 32-bit format; any
// other image is turned into a 24-bit one first.
void EnsureDrawableFormat(QImage &bitmap)
{
    if (!bitmap.isNull() && bitmap.format() != kBitmapFormat && bitmap.format() != kScreenFormat)
        bitmap.convertTo(kBitmapFormat);
}

// One line of blue-green-red bytes into screen pixels.
void BgrToScreen(const std::uint8_t *in, QRgb *out, int width)
{
    int x = 0;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // Four pixels from three 32-bit words: b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3.
        for (; x + 4 <= width; x += 4, in += 12) {
            std::uint32_t w0, w1, w2;
            std::memcpy(&w0, in, 4);
            std::memcpy(&w1, in + 4, 4);
            std::memcpy(&w2, in + 8, 4);
            out[x] = 0xFF000000u | (w0 & 0xFFFFFFu);
            out[x + 1] = 0xFF000000u | (w0 >> 24) | ((w1 & 0xFFFFu) << 8);
            out[x + 2] = 0xFF000000u | (w1 >> 16) | ((w2 & 0xFFu) << 16);
            out[x + 3] = 0xFF000000u | (w2 >> 8);
        }
    }
    for (; x < width; ++x, in += 3)
        out[x] = 0xFF000000u | (QRgb(in[2]) << 16) | (QRgb(in[1]) << 8) | QRgb(in[0]);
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
        if (capacity < kSmallest) {
            delete[] bits;
            return;
        }
        // The latest blocks are the likeliest to fit the next request: the
        // oldest one makes room.
        delete[] m_blocks[0].bits;
        m_blocks[0] = m_blocks[1];
        m_blocks[1] = Block{bits, capacity};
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
    return ReadImageRows(bitmap, 0, bitmap.height());
}

ImageBuffer ReadImageRows(const QImage &bitmap, std::int32_t startScan, std::int32_t scanLines)
{
    ImageBuffer buffer;
    if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0 || startScan < 0
        || scanLines <= 0 || scanLines > bitmap.height() - startScan)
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
    h.height = scanLines;
    h.planes = 1;
    h.bitCount = 24;
    h.compression = 0;
    h.sizeImage = 0;
    h.clrUsed = 0;
    buffer.startScan = startScan;

    const std::int64_t rowLength = buffer.rowLength();
    const auto total = static_cast<std::size_t>(rowLength * h.height);
    std::size_t capacity = 0;
    std::uint8_t *bits = t_bufferCache.take(total, capacity);
    if (!bits)
        return ImageBuffer{};
    buffer.bits = std::unique_ptr<std::uint8_t[], BufferRelease>(bits, BufferRelease{capacity});

    const auto pixelBytes = static_cast<std::size_t>(h.width) * 3;
    const auto padding = static_cast<std::size_t>(rowLength) - pixelBytes;
    const int lastLine = source->height() - 1;
    for (std::int32_t row = 0; row < h.height; ++row) {
        std::uint8_t *dst = buffer.bits.get() + row * rowLength;
        // Bottom-up: scan 0 is the last line of the picture.
        std::memcpy(dst, source->constScanLine(lastLine - startScan - row), pixelBytes);
        if (padding)
            std::memset(dst + pixelBytes, 0, padding);
    }
    return buffer;
}

bool WriteImageBuffer(QImage &bitmap, ImageBuffer buffer)
{
    if (!buffer || bitmap.isNull())
        return false;
    EnsureDrawableFormat(bitmap);
    if (bitmap.isNull())
        return false;

    const BitmapInfoHeader &h = buffer.header;
    const std::int32_t rows =
        std::clamp<std::int32_t>(bitmap.height() - buffer.startScan, 0, h.height);
    const int columns = std::min<std::int32_t>(h.width, bitmap.width());
    const auto pixelBytes = static_cast<std::size_t>(columns) * 3;
    const std::int64_t rowLength = buffer.rowLength();
    const qsizetype stride = bitmap.bytesPerLine();
    std::uint8_t *bits = bitmap.bits();
    const int lastLine = bitmap.height() - 1 - buffer.startScan;
    if (bitmap.format() == kBitmapFormat) {
        for (std::int32_t row = 0; row < rows; ++row)
            std::memcpy(bits + (lastLine - row) * stride, buffer.bits.get() + row * rowLength,
                        pixelBytes);
        return rows == h.height;
    }
    // A screen-format bitmap takes the rows converted, as a display-compatible
    // bitmap would. A row like the one before is copied, not converted again.
    const auto screenBytes = static_cast<std::size_t>(columns) * 4;
    for (std::int32_t row = 0; row < rows; ++row) {
        const std::uint8_t *in = buffer.bits.get() + row * rowLength;
        std::uint8_t *out = bits + (lastLine - row) * stride;
        if (row > 0 && std::memcmp(in, in - rowLength, pixelBytes) == 0)
            std::memcpy(out, out + stride, screenBytes);
        else
            BgrToScreen(in, reinterpret_cast<QRgb *>(out), columns);
    }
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
    const auto band = static_cast<std::int32_t>(std::max<std::int64_t>(1, (256 * 1024) / rowLength));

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
    EnsureDrawableFormat(bitmap);
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, bitmap.width());
    bottom = std::min<std::int64_t>(bottom, bitmap.height());
    if (left >= right || top >= bottom)
        return;

    const qsizetype stride = bitmap.bytesPerLine();
    std::uint8_t *bits = bitmap.bits();
    if (bitmap.format() == kScreenFormat) {
        const QRgb pixel = qRgb(r, g, b);
        for (std::int64_t y = top; y < bottom; ++y)
            std::fill_n(reinterpret_cast<QRgb *>(bits + y * stride) + left, right - left, pixel);
        return;
    }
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

void FillGreyRamp(QImage &bitmap)
{
    FillGreyRampRows(bitmap, 0, bitmap.height());
}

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

void SizeBitmap(QImage &bitmap, int width, int height)
{
    if (bitmap.width() == width && bitmap.height() == height && bitmap.format() == kBitmapFormat
        && !bitmap.isNull())
        return;
    bitmap = NewBitmap(width, height);
}

void SizeScreenImage(QImage &screen, int width, int height)
{
    if (screen.width() == width && screen.height() == height && screen.format() == kScreenFormat
        && !screen.isNull())
        return;
    screen = (width > 0 && height > 0) ? QImage(width, height, kScreenFormat) : QImage();
}

void CopyToScreenImage(const QImage &bitmap, QImage &screen)
{
    if (bitmap.isNull() || bitmap.format() != kBitmapFormat) {
        screen = bitmap.isNull() ? QImage() : bitmap.convertToFormat(kScreenFormat);
        return;
    }
    const int w = bitmap.width();
    const int h = bitmap.height();
    SizeScreenImage(screen, w, h);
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
        std::uint8_t *out = target + y * targetStride;
        // A line like the one above is copied rather than converted again.
        if (y > 0 && std::memcmp(in, in - sourceStride, sourceBytes) == 0)
            std::memcpy(out, out - targetStride, targetBytes);
        else
            BgrToScreen(in, reinterpret_cast<QRgb *>(out), w);
    }
}

const QImage &PaintSpectra(const SpectraLook &look, int width, int height,
                           SpectraBitmaps &bitmaps, WaveLengthFunction waveLength)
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
