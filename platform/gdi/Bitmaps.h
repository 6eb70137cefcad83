// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bitmaps, DIB sections and device-independent pixel transfers.
#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <span>

namespace gdi {

// Device bitmap of 1 (monochrome), 24 or 32 bits per pixel; `bits` in the platform's layout (rows
// WORD-aligned, top row first) or null for black.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
// Monochrome when `hdc` holds a monochrome bitmap, a DIB section like the selected one when it holds
// a DIB section, a 32-bit colour bitmap otherwise. A zero size yields a 1x1 monochrome bitmap.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// 1, 24 or 32 bits per pixel, BI_RGB; a negative height makes rows top-down.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors);
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);

// Copies a device-independent bitmap (1, 4, 8, 24 or 32 bpp, BI_RGB) onto a DC, stretched, with a
// raster operation. Returns the number of scan lines copied, 0 on failure. The platform's form trusts
// `bits` to hold the whole image; the span form checks it and refuses short or malformed input.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int StretchDIBitsChecked(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                         int srcHeight, std::span<const std::byte> bits, std::span<const std::byte> info, UINT usage,
                         DWORD rop);
// Bytes a DIB of this header needs for its bits (rows padded to 4 bytes); 0 when malformed.
std::size_t dibImageSize(const BITMAPINFOHEADER& header);

}  // namespace gdi
