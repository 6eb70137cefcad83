// SPDX-License-Identifier: GPL-3.0-or-later
// Painting an item of a popup menu: its picture, the bitmap column, the background, separator line,
// selection bar, check box or check mark, caption and shortcut text and submenu arrow. A
// right-justified item is laid out mirrored: column on the right, texts aligned the other way.
#include "menuctl/ItemPaint.h"

#include "platform/user/Menu.h"
#include "platform/user/SystemColors.h"

namespace orvane {
namespace {

constexpr UINT kLeftSingleLine = gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE;    // 0x24
constexpr UINT kRightSingleLine = gdi::DT_RIGHT | gdi::DT_VCENTER | gdi::DT_SINGLELINE;  // 0x26

// The caption and, after the first tab, the shortcut text (up to a second tab).
struct ItemTexts {
  std::string caption;
  std::optional<std::string> shortcut;
};

// Splits at the first tab: "Open\tCtrl+O" gives caption "Open" and shortcut "Ctrl+O", and
// "A\tB\tC" gives shortcut "B". A trailing tab as in "Open\t" still gives a shortcut, an empty
// one.
ItemTexts splitAtTabs(const std::string& text) {
  const std::size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, std::nullopt};
  const std::size_t next = text.find('\t', tab + 1);
  return {text.substr(0, tab), text.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1)};
}

// The last item is found by position and then compared by identifier. An empty menu, or a failed
// query, counts as not last.
bool isLastItem(HMENU menu, UINT id) {
  const int count = user::GetMenuItemCount(menu);
  user::MENUITEMINFOA info;
  info.fMask = user::MIIM_ID;
  return count > 0 && user::GetMenuItemInfo(menu, UINT(count - 1), TRUE, &info) && info.wID == id;
}

}  // namespace

std::shared_ptr<cMemDC> Velomenu::pvItemImage(const std::string& caption, UINT state, UINT drawState) const {
  const std::optional<BitmapEntry> entry = FindBitmapByCaption(caption);
  if (!entry || !entry->Picture) return nullptr;
  ItemImageRecipe recipe;
  recipe.maskColor = entry->MaskColor;
  // The order of the tests sets priority: disabled beats checked, and checked beats selected. So
  // an item that is both checked and selected shows its plain picture, not the raised one.
  recipe.look = (state & user::MF_DISABLED)       ? ItemLook::Disabled
                : (state & user::MF_CHECKED)      ? ItemLook::Plain
                : (drawState & user::ODS_SELECTED) ? ItemLook::Raised
                                                   : ItemLook::Faded;
  recipe.bitmapSize = m_lBitmapSize;
  recipe.column = m_clrColumn;
  recipe.selFill = m_clrSelFill;
  // The shadow colour is read from the system at every paint, with the top byte dropped. A changed
  // colour scheme then misses the cache instead of reusing images made in the old colours.
  recipe.btnShadow = LONG(user::GetSysColor(gdi::COLOR_BTNSHADOW) & 0x00FFFFFF);
  if (auto known = m_oItemImages.Find(entry->Picture, recipe)) return known;

  std::unique_ptr<cMemDC> image;
  Status status = kOk;
  switch (recipe.look) {
    case ItemLook::Disabled:
      // The column colour's luminance is the threshold: pixels darker than it become the shadow
      // colour, and the rest turn transparent.
      status = MakeDisabledImage(entry->Picture, entry->MaskColor, Luminance(m_clrColumn), image);
      break;
    case ItemLook::Plain: status = MakePlainImage(entry->Picture, entry->MaskColor, image); break;
    case ItemLook::Raised: status = MakeRaisedImage(entry->Picture, entry->MaskColor, image); break;
    case ItemLook::Faded: status = MakeFadedImage(entry->Picture, entry->MaskColor, image); break;
  }
  // A picture that cannot be made leaves the item without one.
  if (status != kOk || !image) return nullptr;
  // Shared, so the cache and the caller hold the same surface.
  std::shared_ptr<cMemDC> made = std::move(image);
  m_oItemImages.Store(entry->Picture, recipe, made);
  return made;
}

// Later steps paint over earlier ones: column and background first, then the selection bar, check
// box, picture or mark, texts and arrow. Every step goes through ok, so the first failing step
// ends the paint and returns its status.
Status Velomenu::pvPaintPopupItem(cMemDC& dc, const ItemRecord& record, const RECT& rc, UINT state, UINT drawState) {
  const LONG L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  const LONG H = m_lItemHeight, S = m_lBitmapSize;
  const bool mirrored = record.type & user::MFT_RIGHTJUSTIFY;
  const bool separator = record.type & user::MFT_SEPARATOR;
  const bool selected = drawState & user::ODS_SELECTED;
  const bool checked = state & user::MF_CHECKED;
  PaintSteps ok;

  ItemTexts texts;
  std::shared_ptr<cMemDC> image;
  if (!separator) {
    texts = splitAtTabs(record.text);
    image = pvItemImage(texts.caption, state, drawState);
  }

  // The column is H+3 pixels wide on either side. Mirrored, it stops at R-1, leaving that pixel
  // for the right edge line drawn below.
  const bool drawn = mirrored ? ok(dc.FillRect(R - H - 4, T, R - 1, B, m_clrColumn))
                              : ok(dc.FillRect(L, T, L + H + 3, B, m_clrColumn));
  if (!drawn) return ok.status();
  // The column stops one pixel above the menu's bottom edge.
  if (isLastItem(record.menu, record.id) && !ok(dc.FillRect(L, B - 1, R - 1, B, m_clrMenuBack))) return ok.status();
  const bool background = mirrored ? ok(dc.FillRect(L, T, R - H - 4, B, m_clrMenuBack))
                                   : ok(dc.FillRect(L + H + 3, T, R - 1, B, m_clrMenuBack));
  if (!background || !ok(dc.FillRect(R - 1, T, R, B, m_clrEdge))) return ok.status();

  if (separator) {
    // Midline example: T=0, B=20 gives m=10, so the line fills row 9. It starts 7 pixels past the
    // column's edge (L+H+10 against L+H+3), or ends 7 pixels before it when mirrored.
    const LONG m = (T + B) / 2;
    return mirrored ? dc.FillRect(L, m - 1, R - H - 11, m, m_clrEdge) : dc.FillRect(L + H + 10, m - 1, R, m, m_clrEdge);
  }

  // Text colour and selection bar; a disabled item shows a bar only when SelectDisabled asks for it.
  OleColor text = m_clrText;
  if (state & user::MF_GRAYED) {
    text = m_clrGrayText;
    if (m_bSelectDisabled && selected &&
        !ok(dc.Rectangle(L + 1, T, R - 2, B - 1, m_clrDisabledFill, 0, m_clrDisabledBorder)))
      return ok.status();
  } else if (selected) {
    text = m_clrSelText;
    if (!ok(dc.Rectangle(L + 1, T, R - 2, B - 1, m_clrSelFill, 0, m_clrSelBorder))) return ok.status();
  }
  if (!ok(dc.setForeColor(text))) return ok.status();

  const LONG column = mirrored ? R - H - 4 : L;  // left edge of the bitmap column
  if (checked) {
    // The check box is S+4 square and centred in the column by integer halves. With H=22 and S=16,
    // x is column+2 and y is T+0.
    const LONG x = column + (H - S - 1) / 2, y = T + (H - S - 5) / 2;
    OleColor fill = m_clrCheckFill, border = m_clrSelBorder;
    if (state & user::MF_DISABLED) {
      fill = m_clrDisabledFill;
      border = m_clrDisabledBorder;
    } else if (selected) {
      fill = m_clrCheckSelFill;
    }
    if (!ok(dc.Rectangle(x, y, x + S + 4, y + S + 4, fill, 0, border))) return ok.status();
  }

  if (image) {
    // The image surface is S+2 square, as pvStartImage makes it. With H=22 and S=16, k is 1 and
    // the picture lands at column+3, T+1.
    const LONG k = (H - S - 1) / 2 - 1;
    if (!ok(image->TransBlt(dc.hDC(), column + k + 2, T + k, S + 2, S + 2))) return ok.status();
  } else if (checked) {
    // The mark is drawn only for a checked item without a picture. It is two strokes of short
    // vertical lines: three falling, then four rising.
    const LONG c = T + H / 2;
    const LONG x0 = mirrored ? R - H / 2 - 4 : L + H / 2;
    for (LONG i = 0; i <= 2; ++i)
      if (!ok(dc.DrawLine(x0 - 2 + i, c + i - 1, x0 - 2 + i, c + i + 1, m_clrCheckMark))) return ok.status();
    for (LONG j = 1; j <= 4; ++j)
      if (!ok(dc.DrawLine(x0 + j, c - j + 1, x0 + j, c - j + 3, m_clrCheckMark))) return ok.status();
  }

  {
    // The caption box leaves H pixels at the far side for the submenu arrow. Its bottom, B-1,
    // matches the selection bar's bottom.
    LONG left = mirrored ? L + H : L + H + 10, top = T, right = mirrored ? R - H - 11 : R - H, bottom = B - 1;
    if (!ok(dc.DrawText(texts.caption, left, top, right, bottom, mirrored ? kRightSingleLine : kLeftSingleLine)))
      return ok.status();
  }
  if (texts.shortcut) {
    // Same box as the caption, aligned the other way, so the caption and the shortcut sit at
    // opposite ends.
    LONG left = mirrored ? L + H : L + H + 10, top = T, right = mirrored ? R - H - 11 : R - H, bottom = B - 1;
    if (!ok(dc.DrawText(*texts.shortcut, left, top, right, bottom, mirrored ? kLeftSingleLine : kRightSingleLine)))
      return ok.status();
  }

  if (state & user::MF_POPUP) {
    // Example: a text item height of 19 gives n=3. Lines grow taller moving away from the tip at
    // q-4, so the arrow points outward from the text. It is drawn in the text colour, so it
    // follows the selected or grayed colour.
    const LONG mid = (T + B - 1) / 2, n = (m_lTextItemHeight + 3) / 6;
    const LONG q = mirrored ? L + (2 * H) / 3 : R - H / 3;
    for (LONG i = n; i >= 0; --i) {
      const LONG x = mirrored ? q - 4 + i : q - 4 - i;
      if (!ok(dc.DrawLine(x, mid - i, x, mid + i + 1, text))) return ok.status();
    }
  }
  return kOk;
}

}  // namespace orvane
