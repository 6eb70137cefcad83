// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/practice/PlanMenu.h"

#include <iterator>
#include <vector>

namespace loopora {
namespace {

// The command items of a submenu, in order.
std::vector<forms::MenuItem*> choicesOf(forms::MenuItem& menu) {
  // Separators are left out so that item i of the list is choice i; for the repeats menu, item 0
  // is for ever and item n is n plays.
  std::vector<forms::MenuItem*> items;
  for (forms::MenuItem* item : menu.children()) {
    if (!item->isSeparator()) items.push_back(item);
  }
  return items;
}

void checkOnly(const std::vector<forms::MenuItem*>& items, size_t chosen) {
  for (size_t i = 0; i < items.size(); ++i) items[i]->setChecked(i == chosen);
}

// A percent not in kPlanGapPercents maps to index 0, so the first gap item is checked rather than
// none.
size_t gapIndex(int percent) {
  for (size_t i = 0; i < std::size(kPlanGapPercents); ++i) {
    if (kPlanGapPercents[i] == percent) return i;
  }
  return 0;
}

}  // namespace

void connectPlanMenus(PracticePlan& plan, PlanMenus menus, std::filesystem::path optionsFile) {
  const auto repeats = choicesOf(menus.repeats);
  const auto gaps = choicesOf(menus.gap);
  // The repeats count is used directly as the item index; a count beyond the items leaves every
  // item unchecked.
  checkOnly(repeats, size_t(plan.options().repeats));
  checkOnly(gaps, gapIndex(plan.options().gapPercent));
  // Items past kMaxPlanRepeats get no handler, so a choice can never store more repeats than the
  // plan allows.
  for (size_t i = 0; i < repeats.size() && i <= size_t(kMaxPlanRepeats); ++i) {
    // The lambda copies the item list, so the list outlives this function; the plan is held by
    // reference.
    repeats[i]->onClick.connect([&plan, repeats, i, optionsFile] {
      PlanOptions options = plan.options();
      options.repeats = int(i);
      plan.setOptions(options);
      checkOnly(repeats, i);
      // A folder that cannot be written loses the choice at the next start, nothing more.
      writePlanOptions(optionsFile, options);
    });
  }
  for (size_t i = 0; i < gaps.size() && i < std::size(kPlanGapPercents); ++i) {
    gaps[i]->onClick.connect([&plan, gaps, i, optionsFile] {
      PlanOptions options = plan.options();
      options.gapPercent = kPlanGapPercents[i];
      plan.setOptions(options);
      checkOnly(gaps, i);
      writePlanOptions(optionsFile, options);
    });
  }
}

}  // namespace loopora
