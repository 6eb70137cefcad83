// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Constants and structures of the GDI stand-in, with the platform's names, values and field order.
#include "platform/base/WinTypes.h"

#include <cstdint>

namespace gdi {

using namespace win;

using ULONG = std::uint32_t;
using USHORT = std::uint16_t;
using COLOR16 = std::uint16_t;

// ---- object types (GetObjectType) ----
inline constexpr DWORD OBJ_PEN = 1;
// The object kinds have distinct values, so memory DCs, metafile DCs and plain DCs can be told
// apart.
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_METADC = 4;
inline constexpr DWORD OBJ_PAL = 5;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_REGION = 8;
inline constexpr DWORD OBJ_METAFILE = 9;
inline constexpr DWORD OBJ_MEMDC = 10;
inline constexpr DWORD OBJ_EXTPEN = 11;
inline constexpr DWORD OBJ_ENHMETADC = 12;
inline constexpr DWORD OBJ_ENHMETAFILE = 13;

// ---- stock objects ----
inline constexpr int WHITE_BRUSH = 0;
// Stock object indices: brushes, then pens, then fonts and the default palette.
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
// HOLLOW_BRUSH names the same stock object as NULL_BRUSH.
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;

// ---- colours ----
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// CLR_NONE and CLR_INVALID share one value, so the two cannot be told apart by comparison.
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
// Puts the palette index in the low word and a flag in the top byte. PALETTEINDEX(3) is
// 0x01000003.
constexpr COLORREF PALETTEINDEX(WORD i) { return 0x01000000u | i; }
// Sets a different top-byte flag over the value RGB gives, marking a colour to be matched against
// the palette.
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000u | RGB(r, g, b); }

// ---- background modes, mix modes, stretch modes, mapping modes ----
inline constexpr int TRANSPARENT = 1;
// Background modes: TRANSPARENT leaves the gaps of text, hatches and styled lines unpainted, while
// OPAQUE fills them with the background colour.
inline constexpr int OPAQUE = 2;

// The binary mix modes run from 1 to 16 without gaps, so a valid mode lies in that range.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
// The STRETCH_ names are aliases of the older stretch-mode names, with equal values.
inline constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr int STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
inline constexpr int STRETCH_HALFTONE = HALFTONE;

// MM_TEXT is the only mapping mode defined here.
inline constexpr int MM_TEXT = 1;

// ---- ternary raster operations ----
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// Ternary raster operations for the blit functions, kept at the platform's values so callers can
// pass them through unchanged.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// ---- device caps ----
inline constexpr int DRIVERVERSION = 0;
// GetDeviceCaps indices. They are not consecutive, so they are not usable as positions in an
// array.
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int NUMRESERVED = 106;
inline constexpr int COLORRES = 108;
// DT_RASDISPLAY is a possible TECHNOLOGY result, not an index.
inline constexpr int DT_RASDISPLAY = 1;
// RC_ values are single bits, combined with bitwise or in the RASTERCAPS result.
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_BITMAP64 = 0x0008;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_STRETCHBLT = 0x0800;
inline constexpr int RC_STRETCHDIB = 0x2000;

// ---- bitmaps and DIBs ----
inline constexpr DWORD BI_RGB = 0;
// DIB_RGB_COLORS means the colour table holds RGBQUADs, and DIB_PAL_COLORS means it holds indices
// into the selected palette.
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// Every field defaults to zero; bmWidthBytes is the row stride in bytes.
struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 0;
  WORD bmBitsPixel = 0;
  void* bmBits = nullptr;
};

struct BITMAPINFOHEADER {
  // 40 is the header's own size in bytes: seven 4-byte fields, two 2-byte fields and two more
  // 4-byte fields.
  DWORD biSize = 40;
  LONG biWidth = 0;
  LONG biHeight = 0;  // negative: top-down rows
  WORD biPlanes = 1;
  WORD biBitCount = 0;
  DWORD biCompression = BI_RGB;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};

// Blue comes first, then green, red and a reserved byte, matching the byte order of a DIB colour
// table.
struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

// The colour table follows the header; callers with more than one entry declare a larger block and
// pass it as a BITMAPINFO, as on the platform.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// A DIB section's bitmap, its header, three bitfield masks, a section handle and an offset; the
// masks default to zero.
struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3] = {};
  HANDLE dshSection = 0;
  DWORD dsOffset = 0;
};

// ---- brushes and pens ----
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
// BS_HOLLOW is an alias of BS_NULL.
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;
inline constexpr UINT BS_DIBPATTERN = 5;
inline constexpr UINT BS_DIBPATTERNPT = 6;

// Hatch styles are stored in LOGBRUSH::lbHatch when lbStyle is BS_HATCHED.
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  // The field is pointer-wide, as on the platform, so it can also hold a handle or a pointer for
  // pattern brushes.
  std::uintptr_t lbHatch = 0;
};

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
// Pen::style masks lopnStyle with this value, so flags in the higher bits do not change the style.
// For example, 0x10 | PS_DASH yields PS_DASH.
inline constexpr int PS_STYLE_MASK = 0x0000000F;

struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  // Only `x` carries the width: Pen::width reads lopnWidth.x.
  POINT lopnWidth;
  COLORREF lopnColor = 0;
};

// ---- regions ----
inline constexpr int ERROR = 0;
// The region results follow ERROR, which is 0, so zero means failure.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// ---- palettes ----
struct PALETTEENTRY {
  // Red comes first here, the reverse of RGBQUAD.
  BYTE peRed = 0;
  BYTE peGreen = 0;
  BYTE peBlue = 0;
  BYTE peFlags = 0;
};

struct LOGPALETTE {
  WORD palVersion = 0x300;
  WORD palNumEntries = 0;
  // One declared entry; callers with more entries lay them out past the end of the struct, as with
  // BITMAPINFO.
  PALETTEENTRY palPalEntry[1];
};

// ---- gradients ----
struct TRIVERTEX {
  // The colour channels are 16-bit, and GradientFill uses only each channel's high byte.
  LONG x = 0;
  LONG y = 0;
  COLOR16 Red = 0;
  COLOR16 Green = 0;
  COLOR16 Blue = 0;
  COLOR16 Alpha = 0;
};

struct GRADIENT_RECT {
  // Indices into the vertex array; GradientFill rejects the whole call if any index is vertexCount
  // or greater.
  ULONG UpperLeft = 0;
  ULONG LowerRight = 0;
};

// Rectangle gradients run left to right (H) or top to bottom (V).
inline constexpr ULONG GRADIENT_FILL_RECT_H = 0;
inline constexpr ULONG GRADIENT_FILL_RECT_V = 1;

// ---- icons ----
struct ICONINFO {
  // fIcon defaults to TRUE, so a value-initialised ICONINFO describes an icon, not a cursor.
  BOOL fIcon = TRUE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = 0;
  HBITMAP hbmColor = 0;
};

inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
// DI_NORMAL is DI_MASK | DI_IMAGE (1 | 2).
inline constexpr UINT DI_NORMAL = 0x0003;
inline constexpr UINT DI_COMPAT = 0x0004;
inline constexpr UINT DI_DEFAULTSIZE = 0x0008;

}  // namespace gdi
