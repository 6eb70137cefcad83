// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Metafiles: recording contexts that keep the drawing calls made on them, and playback of those
// calls onto another DC. Enhanced metafiles play scaled into a rectangle; old-style ones play at
// their recorded coordinates.
#include "platform/gdi/GdiTypes.h"

namespace gdi {

struct ENHMETAHEADER {
  DWORD iType = 1;
  DWORD nSize = sizeof(ENHMETAHEADER);
  RECT rclBounds;  // pixels touched by the recorded calls
  RECT rclFrame;   // picture frame in 0.01 mm
  DWORD nRecords = 0;
  SIZE szlDevice;
  SIZE szlMillimeters;
};

// `frame` is in 0.01 mm; without one the frame is what the recorded calls touch. File names are not
// supported: the stand-in keeps metafiles in memory (pass null).
HDC CreateEnhMetaFile(HDC reference, const char* fileName, const RECT* frame, const char* description);
HENHMETAFILE CloseEnhMetaFile(HDC hdc);
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);

HDC CreateMetaFile(const char* fileName);
HMETAFILE CloseMetaFile(HDC hdc);
BOOL PlayMetaFile(HDC hdc, HMETAFILE metafile);
BOOL DeleteMetaFile(HMETAFILE metafile);

}  // namespace gdi
