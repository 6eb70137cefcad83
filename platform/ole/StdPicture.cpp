// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ole/StdPicture.h"

#include "platform/gdi/Icons.h"
#include "platform/gdi/Metafiles.h"
#include "platform/gdi/Objects.h"

#include <cmath>

namespace ole {

// At 96 pixels per inch and 2540 HIMETRIC per inch, 100 pixels give 100 × 2540 / 96 = 2645.83,
// rounded to 2646; back, 2646 × 96 / 2540 = 100.006 rounds to 100, so whole pixel counts survive
// the round trip.
std::int32_t pixelsToHimetric(std::int32_t pixels) { return std::int32_t(std::lround(pixels * 2540.0 / 96.0)); }
std::int32_t himetricToPixels(std::int32_t himetric) { return std::int32_t(std::lround(himetric * 96.0 / 2540.0)); }

StdPicture::StdPicture(short type, OLE_HANDLE handle, HPALETTE palette, OLE_XSIZE_HIMETRIC width,
                       OLE_YSIZE_HIMETRIC height, bool own)
    : type_(type), handle_(handle), palette_(palette), width_(width), height_(height), own_(own) {}

// Nothing is freed without ownership or for a zero handle; PICTYPE_NONE and PICTYPE_UNINITIALIZED
// pictures fall to the default case and free nothing.
StdPicture::~StdPicture() {
  if (!own_ || !handle_) return;
  switch (type_) {
    case PICTYPE_BITMAP: gdi::DeleteObject(handle_); break;  // the palette stays its owner's
    case PICTYPE_METAFILE: gdi::DeleteMetaFile(handle_); break;
    case PICTYPE_ICON: gdi::DestroyIcon(handle_); break;
    case PICTYPE_ENHMETAFILE: gdi::DeleteEnhMetaFile(handle_); break;
    default: break;
  }
}

// A null output pointer is the only E_POINTER case; otherwise the output is reset to null first,
// so every E_INVALIDARG return leaves no picture behind.
HRESULT OleCreatePictureIndirect(const PICTDESC* desc, bool own, std::shared_ptr<StdPicture>* picture) {
  if (!picture) return E_POINTER;
  *picture = nullptr;
  if (!desc) {
    // No description: an empty picture, as the platform makes one.
    *picture = std::make_shared<StdPicture>(PICTYPE_NONE, 0, 0, 0, 0, false);
    return S_OK;
  }
  if (desc->cbSizeofstruct != 16) return E_INVALIDARG;
  switch (short(desc->picType)) {
    case PICTYPE_NONE:
    case PICTYPE_UNINITIALIZED:
      *picture = std::make_shared<StdPicture>(short(desc->picType), 0, 0, 0, 0, false);
      return S_OK;
    case PICTYPE_BITMAP: {
      gdi::BITMAP bm;
      // The handle must really be a bitmap, and its pixel size is read from the object itself, so
      // the caller gives no extents for bitmaps.
      if (gdi::GetObjectType(desc->hbitmap) != gdi::OBJ_BITMAP || !gdi::GetObject(desc->hbitmap, sizeof bm, &bm))
        return E_INVALIDARG;
      *picture = std::make_shared<StdPicture>(PICTYPE_BITMAP, desc->hbitmap, desc->hpal, pixelsToHimetric(bm.bmWidth),
                                              pixelsToHimetric(bm.bmHeight), own);
      return S_OK;
    }
    case PICTYPE_METAFILE:
      if (gdi::GetObjectType(desc->hmeta) != gdi::OBJ_METAFILE) return E_INVALIDARG;
      *picture = std::make_shared<StdPicture>(PICTYPE_METAFILE, desc->hmeta, 0, desc->xExt, desc->yExt, own);
      return S_OK;
    case PICTYPE_ICON: {
      gdi::ICONINFO info;
      // GetIconInfo hands out mask and colour bitmaps that belong to the caller; both are deleted
      // below once their size is read.
      if (!gdi::GetIconInfo(desc->hicon, &info)) return E_INVALIDARG;
      gdi::BITMAP bm;
      gdi::GetObject(info.hbmMask, sizeof bm, &bm);
      // With no colour bitmap the mask holds two masks stacked, so it is twice the icon's height:
      // a 32×64 mask gives a 32-pixel icon.
      const int height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
      gdi::DeleteObject(info.hbmMask);
      if (info.hbmColor) gdi::DeleteObject(info.hbmColor);
      *picture = std::make_shared<StdPicture>(PICTYPE_ICON, desc->hicon, 0, pixelsToHimetric(bm.bmWidth),
                                              pixelsToHimetric(height), own);
      return S_OK;
    }
    case PICTYPE_ENHMETAFILE: {
      gdi::ENHMETAHEADER header;
      // rclFrame is already in 0.01 mm, so its extents become the picture's size without
      // conversion.
      if (!gdi::GetEnhMetaFileHeader(desc->hemf, sizeof header, &header)) return E_INVALIDARG;
      *picture = std::make_shared<StdPicture>(PICTYPE_ENHMETAFILE, desc->hemf, 0,
                                              header.rclFrame.right - header.rclFrame.left,
                                              header.rclFrame.bottom - header.rclFrame.top, own);
      return S_OK;
    }
    default: return E_INVALIDARG;
  }
}

}  // namespace ole
