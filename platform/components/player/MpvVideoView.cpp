// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/player/MpvVideoView.h"

#include <QMetaObject>
#include <QPainter>

#include "platform/components/player/MpvPlayer.h"

namespace components {

// WA_OpaquePaintEvent holds because paintEvent covers every pixel, with a rendered frame or with
// black. With render false or an unusable player no render context is made, so context_ stays null
// and every paint is black.
MpvVideoView::MpvVideoView(MpvPlayer& player, bool render, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (!render || !player.usable()) return;
  char apiType[] = MPV_RENDER_API_TYPE_SW;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, apiType}, {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (mpv_render_context_create(&context_, player.handle(), params) < 0) {
    // Reset so that the destructor frees nothing, updates are ignored and painting falls back to
    // black.
    context_ = nullptr;
    return;
  }
  // Called on one of mpv's threads: only hand the work to this widget's thread.
  mpv_render_context_set_update_callback(
      context_,
      [](void* self) {
        auto* view = static_cast<MpvVideoView*>(self);
        // The view is the context object, so Qt drops a call still queued when the view is
        // destroyed.
        QMetaObject::invokeMethod(view, [view] { view->onRenderUpdate(); }, Qt::QueuedConnection);
      },
      this);
}

MpvVideoView::~MpvVideoView() {
  if (!context_) return;
  // The callback is cleared before the context is freed, so mpv stops calling back with a pointer
  // to this view.
  mpv_render_context_set_update_callback(context_, nullptr, nullptr);
  mpv_render_context_free(context_);
}

void MpvVideoView::onRenderUpdate() {
  // mpv expects an update call after each callback. A repaint is scheduled only when it reports a
  // new frame, so other updates paint nothing.
  if (context_ && (mpv_render_context_update(context_) & MPV_RENDER_UPDATE_FRAME)) update();
}

void MpvVideoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!context_ || width() <= 0 || height() <= 0) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  // The image is remade only on a resize. mpv renders straight into its pixels, so the size,
  // stride and pointer below all come from this one image.
  if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_RGB32);
  int surfaceSize[2] = {frame_.width(), frame_.height()};
  // QImage::Format_RGB32 keeps blue, green, red, pad in memory on little-endian machines.
  char format[] = "bgr0";
  size_t stride = static_cast<size_t>(frame_.bytesPerLine());
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, surfaceSize},
                               {MPV_RENDER_PARAM_SW_FORMAT, format},
                               {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                               {MPV_RENDER_PARAM_SW_POINTER, frame_.bits()},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  // On a failed render the frame is blanked and does not show stale pixels.
  if (mpv_render_context_render(context_, params) < 0) frame_.fill(Qt::black);
  painter.drawImage(0, 0, frame_);
}

}  // namespace components
