// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MDI client's side of activation, shared by the client's procedure and the children's default
// procedure.
#include "platform/user/UserTypes.h"

namespace user::internal {

// Registers the system class "MDIClient" (once).
void registerMdiClientClass();
// The client that holds an MDI child (its parent, when that is a client); 0 otherwise.
HWND mdiClientOfChild(HWND child);
HWND activeMdiChild(HWND client);
// Makes `child` (0: none) the client's active child, telling the one that loses and the one that
// gains the activation.
void switchActiveMdiChild(HWND client, HWND child);
// A child is going away or hiding: the activation moves to the next visible child, or to none.
void passActivationOn(HWND client, HWND leaving);

}  // namespace user::internal
