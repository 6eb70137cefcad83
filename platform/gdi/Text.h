// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts and text, on FreeType and fontconfig. Text is UTF-8.
#include "platform/gdi/GdiTypes.h"

namespace gdi {

// Font weights on GDI's 0–1000 scale.
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
// Character-set codes for a logical font.
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE GB2312_CHARSET = 134;

// Filled by GetTextMetrics from the realized font. ExtTextOut takes tmHeight as the height of the
// text cell and tmAscent as the distance from the cell top to the baseline.
struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 0;
  LONG tmDigitizedAspectY = 0;
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};
using TEXTMETRICA = TEXTMETRIC;

struct DRAWTEXTPARAMS {
  // Preset to the struct size, so a default-built value is ready to pass.
  UINT cbSize = sizeof(DRAWTEXTPARAMS);
  int iTabLength = 0;
  int iLeftMargin = 0;
  int iRightMargin = 0;
  UINT uiLengthDrawn = 0;
};

// DT_TOP and DT_LEFT are zero: they are the defaults and cannot be tested with a bit mask.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;
inline constexpr UINT DT_PREFIXONLY = 0x00200000;

// ETO_OPAQUE fills the given rectangle with the background colour; ETO_CLIPPED limits the drawing
// to it.
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// Because TA_CENTER and TA_BASELINE overlap TA_RIGHT and TA_BOTTOM, test them by masking with
// TA_CENTER or TA_BASELINE and comparing the result, as ExtTextOut does.
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

HFONT CreateFontIndirect(const LOGFONT* logFont);
// The A-suffixed forms forward unchanged, because all text here is UTF-8.
inline HFONT CreateFontIndirectA(const LOGFONT* logFont) { return CreateFontIndirect(logFont); }
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
inline BOOL GetTextMetricsA(HDC hdc, TEXTMETRIC* metrics) { return GetTextMetrics(hdc, metrics); }
// The selected font's face name as asked for in its logical font (UTF-8); returns its length.
int GetTextFace(HDC hdc, int size, char* face);
inline int GetTextFaceA(HDC hdc, int size, char* face) { return GetTextFace(hdc, size, face); }
// `length` is in bytes; -1 means up to the terminating zero.
BOOL GetTextExtentPoint32(HDC hdc, const char* text, int length, SIZE* size);
inline BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int length, SIZE* size) {
  return GetTextExtentPoint32(hdc, text, length, size);
}
// The older extent call gives the same result as the 32 form.
inline BOOL GetTextExtentPointA(HDC hdc, const char* text, int length, SIZE* size) {
  return GetTextExtentPoint32(hdc, text, length, size);
}
// `length` is in bytes; a negative value draws nothing.
BOOL TextOut(HDC hdc, int x, int y, const char* text, int length);
// `length` is in bytes. `dx`, when given, holds one pen step per decoded character.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, UINT length, const int* dx);
inline BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, UINT length,
                        const int* dx) {
  return ExtTextOut(hdc, x, y, options, rect, text, length, dx);
}
int DrawTextEx(HDC hdc, const char* text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* params);
inline int DrawTextExA(HDC hdc, const char* text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* params) {
  return DrawTextEx(hdc, text, length, rect, format, params);
}
// DrawText is DrawTextEx with no extra parameters.
inline int DrawText(HDC hdc, const char* text, int length, RECT* rect, UINT format) {
  return DrawTextEx(hdc, text, length, rect, format, nullptr);
}
// Returns the previous alignment, or 0xFFFFFFFF for an unknown context.
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

}  // namespace gdi
