// SPDX-License-Identifier: GPL-3.0-or-later
// The control's saved property data: what it writes into the host form and reads back on load.
// Every value that cannot be read, converted or stored is skipped and the next one is handled.
#include "menuctl/Velomenu.h"

#include "platform/forms/UserControl.h"
#include "platform/ole/PictureConvert.h"

#include <algorithm>

namespace orvane {
namespace {

// Each default goes to both the read and the write of its property, so the load and the save agree
// on what an absent entry means.
constexpr bool kDefaultSelectDisabled = true;
constexpr std::int32_t kDefaultBitmapSize = 16;
constexpr bool kDefaultUseSystemFont = true;
// Saved data may claim any number of entries; past this many the rest would only be empty
// entries that no menu can show, and reading them would take the load with it.
constexpr std::int32_t kMaxSavedEntries = 32767;

// Builds the per-entry property names; for example, numbered("Bmp:", 3) gives "Bmp:3". Entries are
// numbered from 1.
std::string numbered(const char* name, std::size_t n) { return name + std::to_string(n); }

ole::FontDescription defaultFontDescription() { return Velomenu::DefaultFont()->description(); }

// The two parts of an icon as pictures: its colour bitmap ("c") and its mask ("m").
std::optional<ole::ByteArray> iconAsNestedBag(const StdPicture& icon) {
  // GetIconInfo hands back its own copies of both bitmaps. After a successful call they are
  // deleted on every path, including when reading their pixels failed.
  gdi::ICONINFO info{};
  if (!gdi::GetIconInfo(icon.Handle(), &info)) return std::nullopt;
  // An icon without a colour bitmap leaves color empty. The whole conversion then yields nothing,
  // and pvSavedPicture stores an empty value for it.
  const auto color = info.hbmColor ? ole::readBitmapPixels(info.hbmColor) : std::nullopt;
  const auto mask = ole::readBitmapPixels(info.hbmMask);
  if (info.hbmColor) gdi::DeleteObject(info.hbmColor);
  if (info.hbmMask) gdi::DeleteObject(info.hbmMask);
  if (!color || !mask) return std::nullopt;
  auto asPicture = [](const ole::BitmapPixels& bitmap) {
    ole::PictureData picture;
    picture.type = ole::PictureType::Bitmap;
    picture.bitsPerPixel = bitmap.bitsPerPixel;
    picture.color = bitmap.pixels;
    return picture;
  };
  // The two pictures go into a separate bag, whose serialised contents become one byte-array
  // value; iconFromNestedBag reads it back.
  ole::PropertyBag nested;
  nested.writeProperty("c", asPicture(*color));
  nested.writeProperty("m", asPicture(*mask));
  return nested.contents();
}

// Any of these yields no picture: bytes that are no bag, a missing part, a part that is not a
// picture, or a picture that is not a bitmap.
std::shared_ptr<StdPicture> iconFromNestedBag(const ole::ByteArray& bytes) {
  const auto nested = ole::PropertyBag::fromContents(bytes);
  if (!nested) return nullptr;
  const ole::PropertyValue colorValue = nested->readProperty("c"), maskValue = nested->readProperty("m");
  const auto* colorPicture = std::get_if<ole::PictureData>(&colorValue);
  const auto* maskPicture = std::get_if<ole::PictureData>(&maskValue);
  if (!colorPicture || !maskPicture) return nullptr;
  const auto color = ole::pictureFromData(*colorPicture), mask = ole::pictureFromData(*maskPicture);
  if (!color || !mask || color->Type() != ole::PICTYPE_BITMAP || mask->Type() != ole::PICTYPE_BITMAP) return nullptr;
  gdi::ICONINFO info{};
  info.fIcon = TRUE;  // an icon, not a cursor; hot spot 0, 0
  info.hbmMask = mask->Handle();
  info.hbmColor = color->Handle();
  // CreateIconIndirect makes its own copies of the mask and colour bitmaps, so the icon does not
  // depend on color and mask staying alive.
  const HICON icon = gdi::CreateIconIndirect(&info);
  std::shared_ptr<StdPicture> picture;
  cMemDC::IconToPicture(icon, picture);
  // If the icon was made but no picture object came of it, nothing else holds the handle, so it is
  // destroyed here.
  if (icon && !picture) gdi::DestroyIcon(icon);
  return picture;
}

}  // namespace

// Icons are saved as a byte array (the nested bag) and other pictures as picture data. A value of
// any other type reads as no picture.
std::shared_ptr<StdPicture> Velomenu::pvReadPicture(const ole::PropertyValue& value) const {
  if (const auto* bytes = std::get_if<ole::ByteArray>(&value)) return iconFromNestedBag(*bytes);
  if (const auto* picture = std::get_if<ole::PictureData>(&value)) return ole::pictureFromData(*picture);
  return nullptr;
}

// No picture saves as empty picture data, which is also the default WriteProperties passes. A
// conversion that fails saves an empty value.
ole::PropertyValue Velomenu::pvSavedPicture(const std::shared_ptr<StdPicture>& picture) const {
  if (!picture) return ole::PictureData{};
  if (picture->Type() == ole::PICTYPE_ICON) {
    if (auto bytes = iconAsNestedBag(*picture)) return std::move(*bytes);
    return {};
  }
  if (auto data = ole::pictureToData(*picture)) return std::move(*data);
  return {};
}

// Values are applied in this order: SelectDisabled, BitmapSize, bitmaps, UseSystemFont, Font. Init
// runs last, once every value has been read.
Status Velomenu::ReadProperties(const ole::PropertyBag& PropBag) {
  if (auto v = ole::toBool(PropBag.readProperty("SelectDisabled", kDefaultSelectDisabled))) setSelectDisabled(*v);
  if (auto v = ole::toLong(PropBag.readProperty("BitmapSize", kDefaultBitmapSize))) setBitmapSize(*v);

  // An existing list is kept, so loaded entries whose key is already in it are not added.
  if (!m_colBitmaps) m_colBitmaps = std::make_shared<BitmapList>();
  m_oItemImages.Clear();
  // A missing or unconvertible count reads as 0, and a negative count skips the loop. A stored
  // 40000 is cut to 32767.
  const std::int32_t count =
      std::min(ole::toLong(PropBag.readProperty("BmpCount", std::int32_t(0))).value_or(0), kMaxSavedEntries);
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::size_t n = std::size_t(i);
    BitmapEntry entry;
    entry.Picture = pvReadPicture(PropBag.readProperty(numbered("Bmp:", n)));
    entry.MaskColor = ole::toLong(PropBag.readProperty(numbered("Mask:", n), std::int32_t(0))).value_or(0);
    // A missing or unreadable key falls back to the default key for its position, the same default
    // WriteProperties passes for it.
    entry.Key =
        ole::toText(PropBag.readProperty(numbered("Key:", n), DefaultBitmapKey(n))).value_or(DefaultBitmapKey(n));
    // The key is copied before entry is moved into Add, so the key argument never comes from a
    // moved-from entry.
    const std::string key = entry.Key;
    m_colBitmaps->Add(std::move(entry), key);  // a key already present keeps its first entry
  }

  if (auto v = ole::toBool(PropBag.readProperty("UseSystemFont", kDefaultUseSystemFont))) setUseSystemFont(*v);
  // With no stored font, the default font's description is read. A value of another type leaves
  // the current font as it is.
  const ole::PropertyValue font = PropBag.readProperty("Font", defaultFontDescription());
  if (const auto* description = std::get_if<ole::FontDescription>(&font))
    setFont(StdFont::fromDescription(*description));

  return Init(m_pSite ? m_pSite->containerHwnd() : 0);
}

Status Velomenu::WriteProperties(ole::PropertyBag& PropBag) const {
  PropBag.writeProperty("SelectDisabled", m_bSelectDisabled, kDefaultSelectDisabled);
  PropBag.writeProperty("BitmapSize", std::int32_t(m_lBitmapSize), kDefaultBitmapSize);
  const std::size_t count = m_colBitmaps ? m_colBitmaps->Count() : 0;
  PropBag.writeProperty("BmpCount", std::int32_t(count));
  for (std::size_t n = 1; n <= count; ++n) {
    const BitmapEntry& entry = *m_colBitmaps->At(n);
    PropBag.writeProperty(numbered("Bmp:", n), pvSavedPicture(entry.Picture), ole::PictureData{});
    PropBag.writeProperty(numbered("Mask:", n), std::int32_t(entry.MaskColor), std::int32_t(0));
    PropBag.writeProperty(numbered("Key:", n), entry.Key, DefaultBitmapKey(n));
  }
  PropBag.writeProperty("UseSystemFont", m_bUseSystemFont, kDefaultUseSystemFont);
  // Without a font object nothing is written, and a later load takes the default font's
  // description.
  if (m_oFont) PropBag.writeProperty("Font", m_oFont->description(), defaultFontDescription());
  return kOk;
}

}  // namespace orvane
