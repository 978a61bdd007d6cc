#pragma once

// The device-independent bitmap the palette paints through: 24-bit bitmaps
// as QImages in Format_BGR888 (blue, green, red bytes), their rows read and
// written as a buffer behind a 40-byte information header, the drawing
// layer on them, and the rounded multiply-divide. No widget code here.

#include <QImage>

#include <cstdint>
#include <memory>

namespace ColorSpectra {

// The 24-bit bitmaps, and the screen's format the finished picture is in.
inline constexpr QImage::Format kBitmapFormat = QImage::Format_BGR888;
inline constexpr QImage::Format kScreenFormat = QImage::Format_RGB32;

// a * b / c rounded to the nearest integer, halves away from zero;
// -1 when c is 0 or the result does not fit an int.
int MulDiv(int a, int b, int c);

// --- Image buffer: 24-bit device-independent layout -----------------------

// The 40-byte information header in front of a device-independent bitmap.
struct BitmapInfoHeader
{
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: rows stored bottom-up
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0; // 0: none
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "the header is 40 bytes");

// One pixel as stored in the buffer.
struct BufferPixel
{
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    friend bool operator==(const BufferPixel &, const BufferPixel &) = default;
};

// Row length in bytes of a 24-bit row of the given width: 3 bytes a pixel,
// rounded up to a multiple of 4.
std::int64_t RowLength(std::int32_t width);

// Gives the memory of a released buffer back. Large buffers are reused by
// the next read on the same thread instead of being mapped afresh: a picture
// of a few megabytes would otherwise pay for its page faults on every paint.
struct BufferRelease
{
    std::size_t capacity = 0;
    void operator()(std::uint8_t *bits) const;
};

// A buffer with its header. An empty one (no bits) stands for "no buffer".
struct ImageBuffer
{
    BitmapInfoHeader header; // height: the rows this buffer holds
    std::int32_t startScan = 0; // bitmap row of buffer row 0, counted from the bottom
    std::unique_ptr<std::uint8_t[], BufferRelease> bits;

    explicit operator bool() const { return bits != nullptr; }
    std::int64_t rowLength() const { return RowLength(header.width); }
    std::int64_t byteCount() const { return rowLength() * header.height; }
};

// All rows of the bitmap in a new buffer, or no buffer for an empty bitmap
// (or when the memory cannot be had).
ImageBuffer ReadImageBuffer(const QImage &bitmap);

// scanLines rows of the bitmap from startScan up (scan 0 is the bottom row),
// or no buffer when the bitmap is empty or the range leaves it.
ImageBuffer ReadImageRows(const QImage &bitmap, std::int32_t startScan, std::int32_t scanLines);

// Writes the buffer's rows into the bitmap from its start scan up; a bitmap
// in the screen's format (QImage::Format_RGB32) takes them converted. The
// buffer is released in every case. True exactly when as many rows were
// written as the header's height.
bool WriteImageBuffer(QImage &bitmap, ImageBuffer buffer);

// Pixel (row, column) of the buffer; row 0 is the buffer's lowest scan (the
// bottom row of the picture for a whole-bitmap buffer).
BufferPixel GetBufferPixel(const ImageBuffer &buffer, std::int32_t row, std::int32_t column);
void SetBufferPixel(ImageBuffer &buffer, std::int32_t row, std::int32_t column, BufferPixel pixel);

// --- Drawing layer -------------------------------------------------------

// A 24-bit bitmap of the given size (contents undefined), null when empty.
QImage NewBitmap(int width, int height);

// Makes bitmap a 24-bit bitmap of the given size, keeping its memory when
// the size is already right (the contents are then undefined).
void SizeBitmap(QImage &bitmap, int width, int height);

// Copies a 24-bit bitmap into screen, an image in QImage::Format_RGB32 of the
// same size whose memory is reused when it fits. screen is null when the
// bitmap is.
void CopyToScreenImage(const QImage &bitmap, QImage &screen);

// Makes screen an image in QImage::Format_RGB32 of the given size, keeping
// its memory when the size is already right; null when the size is empty.
void SizeScreenImage(QImage &screen, int width, int height);

// Fills the rectangle [left, right) x [top, bottom), clipped to the bitmap
// (a 24-bit bitmap or a screen-format image).
void FillRect(QImage &bitmap, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, std::uint8_t r, std::uint8_t g, std::uint8_t b);

} // namespace ColorSpectra
