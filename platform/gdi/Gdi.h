// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The GDI stand-in in one include: everything a drawing client needs.
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Decorations.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Icons.h"
#include "platform/gdi/Metafiles.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/Palettes.h"
#include "platform/gdi/ScreenDevice.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
