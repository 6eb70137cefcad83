// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Metafiles.h"

#include "platform/gdi/MetaRecorder.h"

#include <cmath>

namespace gdi {
namespace {

// The file shares the recorder that its recording DC built and only reads it. accepts takes both
// metafile kinds, so each call checks kind() itself.
class MetaFile : public GdiObject {
 public:
  static bool accepts(ObjectKind k) { return k == ObjectKind::EnhMetaFile || k == ObjectKind::MetaFile; }
  MetaFile(ObjectKind kind, std::shared_ptr<const MetaRecorder> recording, const RECT& frame)
      : GdiObject(kind), recording(std::move(recording)), frame(frame) {}
  std::shared_ptr<const MetaRecorder> recording;
  RECT frame;  // pixels
};

constexpr double kHiMetricPerInch = 2540.0;

// Converts at 96 pixels per inch: 2540 becomes 96, and 1000 becomes lround(37.8) = 38.
LONG himetricToPixels(LONG v) { return LONG(std::lround(v * 96.0 / kHiMetricPerInch)); }
LONG pixelsToHimetric(LONG v) { return LONG(std::lround(v * kHiMetricPerInch / 96.0)); }

// A reference DC, when there is one, lends its caps. The recorder is what makes drawing calls on
// this DC record instead of paint.
HDC createRecorder(HDC reference, ObjectKind kind) {
  auto dc = std::make_shared<DeviceContext>(kind, DcType::Record);
  if (const auto ref = findDc(reference)) dc->caps = ref->caps;
  dc->recorder = std::make_shared<MetaRecorder>();
  return HandleTable::instance().add(dc);
}

// The DC must be of the matching recorder kind. Without a frame, the union of the recorded bounds
// is used, and an empty recording gives an all-zero frame, which Playback maps at scale 1. The
// DC's handle is dropped, but the recorder lives on inside the file.
HGDIOBJ closeRecorder(HDC hdc, ObjectKind recorderKind, ObjectKind fileKind, std::optional<RECT> frame) {
  const auto dc = findDc(hdc);
  if (!dc || dc->kind() != recorderKind || !dc->recorder) return 0;
  const RECT pixels = frame ? *frame : dc->recorder->bounds();
  auto file = std::make_shared<MetaFile>(fileKind, dc->recorder, pixels);
  HandleTable::instance().remove(hdc);
  return HandleTable::instance().add(std::move(file));
}

void play(HDC hdc, const MetaFile& file, const RECT& target) {
  // The Playback lives until after the last command, and its destructor then restores the target.
  Playback playback(hdc, file.frame, target);
  for (const auto& command : file.recording->commands()) command(playback);
}

}  // namespace

HDC CreateEnhMetaFile(HDC reference, const char* fileName, const RECT* frame, const char*) {
  // Any file name makes the call fail.
  if (fileName) return 0;
  const HDC hdc = createRecorder(reference, ObjectKind::EnhMetaDc);
  // The frame is converted from 0.01 mm to pixels once and stored on the recorder for
  // CloseEnhMetaFile.
  if (frame && hdc)
    findDc(hdc)->recorder->frame = RECT{himetricToPixels(frame->left), himetricToPixels(frame->top),
                                        himetricToPixels(frame->right), himetricToPixels(frame->bottom)};
  return hdc;
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  const auto dc = findDc(hdc);
  if (!dc || !dc->recorder) return 0;
  // Passes the stored frame, which is nullopt when none was given, so the recorded bounds become
  // the frame.
  return closeRecorder(hdc, ObjectKind::EnhMetaDc, ObjectKind::EnhMetaFile, dc->recorder->frame);
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect) {
  const auto file = findObject<MetaFile>(metafile);
  // A missing rectangle is refused, since it is the target the frame is scaled onto.
  if (!findDc(hdc) || !file || file->kind() != ObjectKind::EnhMetaFile || !rect) return FALSE;
  play(hdc, *file, *rect);
  return TRUE;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
  const auto file = findObject<MetaFile>(metafile);
  if (!file || file->kind() != ObjectKind::EnhMetaFile) return FALSE;
  HandleTable::instance().remove(metafile);
  return TRUE;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header) {
  const auto file = findObject<MetaFile>(metafile);
  if (!file || file->kind() != ObjectKind::EnhMetaFile) return 0;
  // A null header asks for the size. A buffer smaller than the header gets 0.
  if (!header) return sizeof(ENHMETAHEADER);
  if (size < sizeof(ENHMETAHEADER)) return 0;
  ENHMETAHEADER h;
  h.rclBounds = file->recording->bounds();
  // The round trip through pixels rounds twice: a frame edge of 1000 becomes 38 pixels, then
  // lround(1005.4) = 1005.
  h.rclFrame = {pixelsToHimetric(file->frame.left), pixelsToHimetric(file->frame.top),
                pixelsToHimetric(file->frame.right), pixelsToHimetric(file->frame.bottom)};
  // Every command is counted, including state and selection commands.
  h.nRecords = DWORD(file->recording->commands().size());
  const SIZE screen = ScreenDevice::size();
  h.szlDevice = screen;
  // Uses the same 96 pixels per inch: 1920 pixels give lround(508) = 508 mm.
  h.szlMillimeters = {LONG(std::lround(screen.cx * 25.4 / 96)), LONG(std::lround(screen.cy * 25.4 / 96))};
  *header = h;
  return sizeof(ENHMETAHEADER);
}

// With no reference DC, the recorder keeps its default caps.
HDC CreateMetaFile(const char* fileName) { return fileName ? 0 : createRecorder(0, ObjectKind::MetaDc); }

HMETAFILE CloseMetaFile(HDC hdc) { return closeRecorder(hdc, ObjectKind::MetaDc, ObjectKind::MetaFile, std::nullopt); }

BOOL PlayMetaFile(HDC hdc, HMETAFILE metafile) {
  const auto file = findObject<MetaFile>(metafile);
  if (!findDc(hdc) || !file || file->kind() != ObjectKind::MetaFile) return FALSE;
  play(hdc, *file, file->frame);  // at the recorded coordinates: no scaling
  return TRUE;
}

BOOL DeleteMetaFile(HMETAFILE metafile) {
  const auto file = findObject<MetaFile>(metafile);
  // The kind check makes an enhanced metafile handle fail here, and the reverse holds in
  // DeleteEnhMetaFile.
  if (!file || file->kind() != ObjectKind::MetaFile) return FALSE;
  HandleTable::instance().remove(metafile);
  return TRUE;
}

}  // namespace gdi
