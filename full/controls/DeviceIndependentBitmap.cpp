/*
 * Moves pixels between QImages and bottom-up buffers of padded blue-green-red rows, and draws,
 * sizes and converts the bitmaps themselves. ReadImageRows copies a band of rows into an
 * ImageBuffer, the caller changes the bytes, and WriteImageBuffer puts them back at the startScan
 * the buffer carries. Buffer memory comes from a per-thread cache and returns there through
 * BufferRelease when the buffer goes.
 */
#include "controls/DeviceIndependentBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace ColorSpectra {

namespace {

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

    // The caller owns the returned block and must hand it back with the capacity reported here,
    // which may exceed the request. For 100000 bytes a kept block of 200000 fits, one of 200002
    // does not, as half of it is more than was asked for.
    std::uint8_t *take(std::size_t bytes, std::size_t &capacity)
    {
        for (Block &block : m_blocks) {
            // Not a block far larger than asked for: it would sit idle.
            if (block.bits && block.capacity >= bytes && block.capacity / 2 <= bytes) {
                std::uint8_t *bits = block.bits;
                capacity = block.capacity;
                // Emptying the slot leaves the block with one owner; otherwise it could be handed
                // out or freed twice.
                block = Block{};
                return bits;
            }
        }
        capacity = bytes;
        // Without an exception on failure: the null pointer makes ReadImageRows return an empty
        // buffer.
        return new (std::nothrow) std::uint8_t[bytes];
    }

    void give(std::uint8_t *bits, std::size_t capacity)
    {
        // A small block is cheap to allocate and must not push a large one out of the two slots.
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
    struct Block
    {
        std::uint8_t *bits = nullptr;
        std::size_t capacity = 0;
    };
    Block m_blocks[2];
};

// One cache per thread, so take and give need no lock.
thread_local BufferCache t_bufferCache;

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
            // Copied rather than read through a cast pointer, as the input need not be aligned to
            // four bytes.
            std::memcpy(&w0, in, 4);
            std::memcpy(&w1, in + 4, 4);
            std::memcpy(&w2, in + 8, 4);
            out[x] = 0xFF000000u | (w0 & 0xFFFFFFu);
            // The second pixel straddles two words. With b1 = 0x10 on top of w0 and g1 = 0x20, r1
            // = 0x30 at the bottom of w1, 0x10 | 0x302000 gives 0xFF302010.
            out[x + 1] = 0xFF000000u | (w0 >> 24) | ((w1 & 0xFFFFu) << 8);
            out[x + 2] = 0xFF000000u | (w1 >> 16) | ((w2 & 0xFFu) << 16);
            out[x + 3] = 0xFF000000u | (w2 >> 8);
        }
    }
    // Takes the last zero to three pixels, or the whole line on a big-endian machine.
    for (; x < width; ++x, in += 3)
        out[x] = 0xFF000000u | (QRgb(in[2]) << 16) | (QRgb(in[1]) << 8) | QRgb(in[0]);
}

} // namespace

// The block joins the cache of the thread that drops the buffer, whichever thread read it.
void BufferRelease::operator()(std::uint8_t *bits) const { t_bufferCache.give(bits, capacity); }

// a * b / c rounded to the nearest integer. A zero divisor or a result outside int gives -1, which
// is also an ordinary result, so callers can't tell them apart by the value.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t quotient = product / c;
    // Division truncates toward zero, so -3 / 2 leaves -1 with remainder -1, and the step below
    // makes it -2. The step's direction comes from the operands because the quotient may be 0, as
    // for -1 / 2.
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
    // Rounds up to a multiple of four: width 5 gives 15 bytes, padded to 16; width 4 stays at 12.
    return (static_cast<std::int64_t>(width) * 3 + 3) & ~std::int64_t(3);
}

ImageBuffer ReadImageBuffer(const QImage &bitmap)
{
    return ReadImageRows(bitmap, 0, bitmap.height());
}

ImageBuffer ReadImageRows(const QImage &bitmap, std::int32_t startScan, std::int32_t scanLines)
{
    ImageBuffer buffer;
    // startScan is known not to be negative by the time it is subtracted, and subtracting avoids
    // the overflow that startScan + scanLines could have.
    if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0 || startScan < 0
        || scanLines <= 0 || scanLines > bitmap.height() - startScan)
        return buffer;
    // Declared out here because source may point to it until the copy loop ends.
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
    // From here on the block returns to the cache however the buffer ends.
    buffer.bits = std::unique_ptr<std::uint8_t[], BufferRelease>(bits, BufferRelease{capacity});

    const auto pixelBytes = static_cast<std::size_t>(h.width) * 3;
    const auto padding = static_cast<std::size_t>(rowLength) - pixelBytes;
    const int lastLine = source->height() - 1;
    for (std::int32_t row = 0; row < h.height; ++row) {
        std::uint8_t *dst = buffer.bits.get() + row * rowLength;
        // Bottom-up: scan 0 is the last line of the picture.
        std::memcpy(dst, source->constScanLine(lastLine - startScan - row), pixelBytes);
        // A block from the cache still holds old bytes, so the padding is cleared each time.
        if (padding)
            std::memset(dst + pixelBytes, 0, padding);
    }
    return buffer;
}

// Takes the buffer by value, so its memory is released on return, also after a failure. True means
// that every row landed; columns cut off at the right don't count against it.
bool WriteImageBuffer(QImage &bitmap, ImageBuffer buffer)
{
    if (!buffer || bitmap.isNull())
        return false;
    // A conversion may move the pixels to new memory, so an image laid over another one's rows
    // must already be in a drawable format for the write to reach them.
    EnsureDrawableFormat(bitmap);
    if (bitmap.isNull())
        return false;

    const BitmapInfoHeader &h = buffer.header;
    const std::int32_t rows
            = std::clamp<std::int32_t>(bitmap.height() - buffer.startScan, 0, h.height);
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
        // Rows are written upwards, so the one converted just before lies one stride further on,
        // at out + stride.
        if (row > 0 && std::memcmp(in, in - rowLength, pixelBytes) == 0)
            std::memcpy(out, out + stride, screenBytes);
        else
            BgrToScreen(in, reinterpret_cast<QRgb *>(out), columns);
    }
    return rows == h.height;
}

// Row 0 is the buffer's lowest line, not the picture's, when startScan is above 0. The caller
// keeps both indexes in range, as Q_ASSERT vanishes from release builds.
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

QImage NewBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    // The pixels start undefined, so whoever asks for the bitmap has to draw all of it.
    return QImage(width, height, kBitmapFormat);
}

// right and bottom are exclusive, so neighbouring bands can share an edge without overlap. Corners
// may lie outside the bitmap; they are clipped.
void FillRect(QImage &bitmap, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (bitmap.isNull())
        return;
    EnsureDrawableFormat(bitmap);
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    // A null bitmap left by a failed conversion measures 0 by 0, so the clip empties the rectangle
    // and nothing is written.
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
    // Grey has three equal bytes, so the byte order doesn't matter and memset can fill the span.
    if (r == g && g == b) {
        for (std::int64_t y = top; y < bottom; ++y)
            std::memset(bits + y * stride + left * 3, r, spanBytes);
        return;
    }
    // Other colours are laid out once in the top line, which is then copied down.
    for (std::int64_t x = 0; x < right - left; ++x) {
        first[x * 3] = b;
        first[x * 3 + 1] = g;
        first[x * 3 + 2] = r;
    }
    for (std::int64_t y = top + 1; y < bottom; ++y)
        std::memcpy(bits + y * stride + left * 3, first, spanBytes);
}

// A bitmap that already fits keeps its memory and its old pixels; otherwise it is replaced, by a
// null one for an empty size.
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
    // If the picture still shares its pixels with a copy, bits() first gives it memory of its own,
    // so the copy keeps what it showed.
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

} // namespace ColorSpectra
