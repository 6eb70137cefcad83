// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice plan's two submenus of the repeat menu: plays of each sentence (for ever, 1 to 10)
// and the gap before each repeat (the pause option's two seconds, or ×0.5 to ×2 of the sentence).
// One item of each is checked; a choice is kept at once in the sentence options' file.
#include <filesystem>

#include "app/core/practice/PracticePlan.h"
#include "platform/forms/MenuItem.h"

namespace loopora {

struct PlanMenus {
  forms::MenuItem& repeats;  // children: for ever, then 1 to 10 plays
  forms::MenuItem& gap;      // children: one for each of kPlanGapPercents
};

void connectPlanMenus(PracticePlan& plan, PlanMenus menus, std::filesystem::path optionsFile);

}  // namespace loopora
