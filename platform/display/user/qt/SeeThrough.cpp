// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/user/qt/SeeThrough.h"

#include <QGuiApplication>

#ifdef HAVE_XCB
#include <xcb/xcb.h>

#include <string>
#endif

namespace user::qt {
namespace {

#ifdef HAVE_XCB
// A compositing manager owns the selection _NET_WM_CM_Sn of the screen it composites.
bool x11Composites() {
  // nativeInterface yields null when the application is not running on X11, and then nothing can
  // be composited there.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  const std::string name = "_NET_WM_CM_S0";
  // With only_if_exists set to 0 the atom is created if no client has interned it yet, so the
  // reply names a real atom.
  const xcb_intern_atom_cookie_t atomCookie = xcb_intern_atom(connection, 0, uint16_t(name.size()), name.c_str());
  // Each xcb reply is heap memory that the caller frees with free; a null reply, such as on a
  // connection error, counts as not compositing.
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, atomCookie, nullptr);
  if (!atom) return false;
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
  // XCB_NONE means no client holds the selection, so no compositing manager is running on that
  // screen.
  const bool owned = owner && owner->owner != XCB_NONE;
  free(owner);
  free(atom);
  return owned;
}
#endif

bool inBand(int x, int y, int width, int height) {
  // With width 100 the band is x from 92 to 99; the right and bottom strips overlap in the corner,
  // and either one is enough.
  return x >= width - kSeeThroughBand || y >= height - kSeeThroughBand;
}

}  // namespace

bool desktopComposites() {
  const QString platform = QGuiApplication::platformName();
  // Every Wayland compositor blends windows, so no query is needed.
  if (platform.startsWith(QLatin1String("wayland"))) return true;
#ifdef HAVE_XCB
  if (platform == QLatin1String("xcb")) return x11Composites();
#endif
  // Any other platform, or xcb without XCB support built in, counts as not compositing.
  return false;
}

QImage seeThrough(const QImage& drawn) {
  // The converted copy lets each scanline be read as 32-bit QRgb values whose colour channels are
  // already multiplied by alpha.
  QImage out = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = row[x];
      // Only (v, 0, v) pixels inside the band are rewritten. For example, a key darkened by w = 64
      // is (191, 0, 191) and gets alpha 255 − 191 = 64, while the bare key gets alpha 0; green or
      // unequal red and blue mark the window's own drawing.
      if (!inBand(x, y, out.width(), out.height()) || qGreen(p) != 0 || qRed(p) != qBlue(p)) continue;
      // Black of opacity w, premultiplied: all colour channels stay 0.
      row[x] = qRgba(0, 0, 0, 255 - qRed(p));
    }
  }
  return out;
}

}  // namespace user::qt
