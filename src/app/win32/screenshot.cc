/*
 * Copies a window's pixels from its device context and writes them as a PNG file, using GDI and
 * the C library alone. The capture goes into a 32-bit bitmap whose memory is read directly, is
 * reordered to RGB, and is then encoded whole in memory. The file is opened only after that, so a
 * failed capture leaves none behind.
 */
#include "app/win32/screenshot.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ver4conv::win32_form {
namespace {

// The CRC-32 that PNG uses, bit by bit. The subtraction makes a mask of all ones or zero from the
// lowest bit, in place of a branch.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBig32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers type and data, while the length before them counts the data alone.
  std::string body = std::string(type, 4) + data;
  out += body;
  PutBig32(out, Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

// An RGB PNG whose image data is deflate's stored blocks: no compressor needed, and a picture
// of a window is small enough either way.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    raw.append(reinterpret_cast<const char*>(&rgb[static_cast<size_t>(y) * width * 3]),
               static_cast<size_t>(width) * 3);
  }
  std::string zlib = "\x78\x01";
  // A stored block holds at most 65535 bytes. A picture of 200 by 150 has 150 rows of 601 bytes,
  // 90150 in all, and gives blocks of 65535 and 24615; only the second is marked as last.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    zlib += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    zlib += static_cast<char>(n & 0xFF);
    zlib += static_cast<char>(n >> 8);
    zlib += static_cast<char>(~n & 0xFF);
    zlib += static_cast<char>((~n >> 8) & 0xFF);
    zlib.append(raw, at, n);
    if (raw.empty()) break;
  }
  // Adler-32, taken over the raw rows and not over the block headers.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(zlib, (b << 16) | a);

  std::string header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  // The length is given because the text contains zero bytes, at which it would otherwise end.
  header +=
      std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace

bool CaptureWindow(HWND window, const std::wstring& png_file) {
  RECT outer;
  if (!GetWindowRect(window, &outer)) return false;
  int width = outer.right - outer.left, height = outer.bottom - outer.top;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (dc == nullptr || bitmap == nullptr) {
    if (dc) DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
    return false;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  // What the window shows on the screen, title bar and frame included.
  HDC window_dc = GetWindowDC(window);
  bool copied = window_dc != nullptr && BitBlt(dc, 0, 0, width, height, window_dc, 0, 0, SRCCOPY);
  if (window_dc != nullptr) ReleaseDC(window, window_dc);
  // GDI may still hold drawing calls back; they must be finished before the bitmap's memory is
  // read.
  GdiFlush();
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  const uint8_t* bgra = static_cast<const uint8_t*>(bits);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    // GDI stores blue first. Rows of 32-bit pixels have no padding, so one index runs through the
    // whole picture.
    rgb[i * 3] = bgra[i * 4 + 2];
    rgb[i * 3 + 1] = bgra[i * 4 + 1];
    rgb[i * 3 + 2] = bgra[i * 4];
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  if (!copied) return false;

  std::string png = EncodePng(width, height, rgb);
  FILE* file = _wfopen(png_file.c_str(), L"wb");
  if (file == nullptr) return false;
  bool written = fwrite(png.data(), 1, png.size(), file) == png.size();
  // Closing comes first, so the file is closed even after a short write; it also flushes, and can
  // fail on a full disk.
  return fclose(file) == 0 && written;
}

}  // namespace ver4conv::win32_form
