// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform's picture object: one bitmap, metafile, icon or enhanced metafile with its size in
// HIMETRIC (0.01 mm). A picture made with ownership frees its handle when the last reference goes.
#include "platform/gdi/GdiTypes.h"
#include "platform/ole/OleColor.h"

#include <memory>

namespace ole {

inline constexpr short PICTYPE_UNINITIALIZED = -1;
inline constexpr short PICTYPE_NONE = 0;
inline constexpr short PICTYPE_BITMAP = 1;
inline constexpr short PICTYPE_METAFILE = 2;
inline constexpr short PICTYPE_ICON = 3;
inline constexpr short PICTYPE_ENHMETAFILE = 4;

using OLE_HANDLE = std::uint32_t;
using OLE_XSIZE_HIMETRIC = std::int32_t;
using OLE_YSIZE_HIMETRIC = std::int32_t;

// The picture description of OleCreatePictureIndirect; 16 bytes on the platform. Which fields count
// depends on picType: bitmaps use hbitmap and hpal, metafiles hmeta with xExt and yExt (HIMETRIC),
// icons hicon, enhanced metafiles hemf.
struct PICTDESC {
  UINT cbSizeofstruct = 16;
  UINT picType = PICTYPE_NONE;
  HBITMAP hbitmap = 0;
  HPALETTE hpal = 0;
  HMETAFILE hmeta = 0;
  std::int32_t xExt = 0;
  std::int32_t yExt = 0;
  HICON hicon = 0;
  HENHMETAFILE hemf = 0;
};

class StdPicture {
 public:
  StdPicture(short type, OLE_HANDLE handle, HPALETTE palette, OLE_XSIZE_HIMETRIC width, OLE_YSIZE_HIMETRIC height,
             bool own);
  ~StdPicture();
  StdPicture(const StdPicture&) = delete;
  StdPicture& operator=(const StdPicture&) = delete;

  OLE_HANDLE Handle() const { return handle_; }
  short Type() const { return type_; }
  OLE_XSIZE_HIMETRIC Width() const { return width_; }
  OLE_YSIZE_HIMETRIC Height() const { return height_; }
  HPALETTE hPal() const { return palette_; }
  bool ownsHandle() const { return own_; }

 private:
  short type_;
  OLE_HANDLE handle_;
  HPALETTE palette_;
  OLE_XSIZE_HIMETRIC width_;
  OLE_YSIZE_HIMETRIC height_;
  bool own_;
};

// HIMETRIC of a pixel count at 96 dots per inch, and back (both rounded).
std::int32_t pixelsToHimetric(std::int32_t pixels);
std::int32_t himetricToPixels(std::int32_t himetric);

// E_INVALIDARG for a wrong structure size, an unknown type or a handle that is not of the type.
// With `own` the picture frees the handle when it goes; a bitmap's palette stays with the caller.
HRESULT OleCreatePictureIndirect(const PICTDESC* desc, bool own, std::shared_ptr<StdPicture>* picture);

}  // namespace ole
