// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/iconbake/MenuIconBake.h"

#include "tools/iconbake/SvgIcon.h"

#include "menuctl/Registration.h"
#include "menuctl/Velomenu.h"
#include "platform/forms/FormFile.h"
#include "platform/ole/PictureConvert.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

namespace iconbake {
namespace {

// Searches depth first through nested children, and the first match in form order wins. Only a
// control with that name and no index matches, so members of a control array are never picked.
forms::ControlDesign* findControl(std::vector<forms::ControlDesign>& controls, const std::string& name) {
  for (forms::ControlDesign& control : controls) {
    if (control.name == name && !control.index) return &control;
    if (auto* inner = findControl(control.children, name)) return inner;
  }
  return nullptr;
}

// Each byte is converted through unsigned char before std::tolower, because passing a negative
// char is undefined for bytes above 127.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// Takes the images by value so they can be moved into the picture data. 24 bits per pixel matches
// the 0x00RRGGBB colour image.
std::shared_ptr<ole::StdPicture> iconPicture(IconImages images) {
  ole::PictureData data;
  data.type = ole::PictureType::Icon;
  data.bitsPerPixel = 24;
  data.color = std::move(images.color);
  data.mask = std::move(images.mask);
  return ole::pictureFromData(data);
}

// A control of its own, outside any form: it needs no window to hold a bitmap list and save it.
class DetachedVelomenu {
 public:
  // Starts with no site and default properties. The entries it ends up with are only the ones
  // bakeMenuIcons adds.
  DetachedVelomenu() : control_(orvane::Velomenu::create()) {
    control_->Initialize(nullptr);
    control_->InitProperties();
  }
  // Paired with the Initialize call in the constructor.
  ~DetachedVelomenu() { control_->Terminate(); }
  DetachedVelomenu(const DetachedVelomenu&) = delete;
  DetachedVelomenu& operator=(const DetachedVelomenu&) = delete;
  orvane::Velomenu* operator->() const { return control_.get(); }

 private:
  std::shared_ptr<orvane::Velomenu> control_;
};

}  // namespace

IconOrderResult readIconOrder(const std::filesystem::path& file) {
  IconOrderResult result;
  std::ifstream in(file);
  if (!in) {
    result.error = file.string() + ": cannot be read";
    return result;
  }
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    result.menuItems.push_back(line);
  }
  // A file that reads but lists nothing is still an error.
  if (result.menuItems.empty()) result.error = file.string() + ": lists no menu item";
  return result;
}

BakeResult bakeMenuIcons(forms::FormDesign design, const std::string& controlName,
                         const std::filesystem::path& iconFolder, const std::vector<std::string>& menuItems,
                         const MenuLook& look) {
  BakeResult result;
  forms::ControlDesign* place = findControl(design.controls, controlName);
  // The control must be a UserControl of the Velomenu class; a control of any other kind with the
  // same name fails here.
  if (!place || place->kind != "UserControl" || place->className != orvane::kVelomenuProgId) {
    result.error = design.fileName + ": holds no " + orvane::kVelomenuProgId + " named " + controlName;
    return result;
  }

  // Keys ignore letter case: a second listing of an item would take the place of the first entry,
  // and the control would hold fewer entries than the list names.
  std::set<std::string> listed;
  for (const std::string& item : menuItems) {
    // insert() reports a duplicate when the lowercased key is already present, as with "Open" and
    // "open". The check finishes before any icon is drawn.
    if (!listed.insert(lowerCase(item)).second) {
      result.error = item + " is listed twice";
      return result;
    }
  }

  DetachedVelomenu control;
  control->setBitmapSize(look.bitmapSize);
  control->setFont(ole::StdFont::fromDescription(look.font));
  for (const std::string& item : menuItems) {
    // Draws ITEM.svg from the icon folder at the bitmap size over the default face. The first
    // failure stops the bake and returns the renderer's error, which names the file.
    auto drawn = renderSvgIcon(iconFolder / (item + ".svg"), look.bitmapSize);
    if (!drawn) {
      result.error = drawn.error;
      return result;
    }
    auto picture = iconPicture(std::move(drawn.images));
    if (!picture) {
      result.error = item + ": the icon could not be made";
      return result;
    }
    // Entries are added in list order, keyed by the item's caption.
    control->SetBitmapByCaption(item, picture, 0);
  }

  ole::PropertyBag saved;
  control->WriteProperties(saved);
  // Only the found control's saved properties change. design was taken by value, so the caller's
  // copy stays as it was unless it takes result.design.
  place->savedProperties = std::move(saved);
  result.design = std::move(design);
  return result;
}

MenuLook looporaMenuLook() {
  MenuLook look;
  look.bitmapSize = 24;
  look.font.name = "宋体";
  look.font.size = 9;
  look.font.charset = 134;
  return look;
}

BakeResult bakeLooporaForm(const std::filesystem::path& iconFolder, const std::filesystem::path& formFile) {
  const auto order = readIconOrder(iconFolder / "order.txt");
  // A failure from either read is returned with its message and a default design.
  if (!order) return {{}, order.error};
  const auto form = forms::readFormFile(formFile);
  if (!form) return {{}, form.error};
  // The control name is fixed for Loopora forms.
  return bakeMenuIcons(*form.design, "Velomenu1", iconFolder, order.menuItems, looporaMenuLook());
}

}  // namespace iconbake
