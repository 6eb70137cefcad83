// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Modules.h"

#include "platform/user/Hooks.h"
#include "platform/user/Message.h"
#include "platform/user/Process.h"
#include "platform/user/Version.h"
#include "platform/user/Window.h"
#include "platform/user/internal/Atoms.h"

#include <algorithm>
#include <string>
#include <vector>

namespace user {
namespace {

// Export names are compared exactly, case included, unlike module names.
struct Export {
  std::string name;
  FARPROC address;
};

// handle is the key for byHandle; builtIn marks a module that takes no new exports and cannot be
// unregistered.
struct Module {
  HMODULE handle;
  std::string name;
  std::vector<Export> exports;
  bool builtIn;
};

// GetModuleHandle answers this for a null name. It is not in the module list, so GetProcAddress
// finds nothing under it.
constexpr HMODULE kMainModule = 0x00400000;

// The exported forms of functions that are inline or overloaded in the headers.
LRESULT callWindowProcA(WNDPROC p, HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProc(p, h, m, w, l); }
// Each of these forwards its arguments unchanged, giving the table one plain function address per
// exported name.
LONG_PTR setWindowLongPtrA(HWND h, int i, LONG_PTR v) { return SetWindowLongPtr(h, i, v); }
LONG_PTR getWindowLongPtrA(HWND h, int i) { return GetWindowLongPtr(h, i); }
LONG setWindowLongA(HWND h, int i, LONG v) { return SetWindowLong(h, i, v); }
LONG getWindowLongA(HWND h, int i) { return GetWindowLong(h, i); }
HHOOK setWindowsHookExA(int t, HOOKPROC p, HINSTANCE i, DWORD th) { return SetWindowsHookEx(t, p, i, th); }
LRESULT sendMessageA(HWND h, UINT m, WPARAM w, LPARAM l) { return SendMessage(h, m, w, l); }
LRESULT defWindowProcA(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
BOOL getVersionExA(OSVERSIONINFOA* info) { return GetVersionEx(info); }

// Exported names carry the platform's "A" suffix, and GetProcAddress matches exactly, so
// "SendMessage" without it finds nothing in user32.
std::vector<Module> builtInModules() {
  Module user32{0x77D40000, "user32", {}, true};
  user32.exports = {
      {"CallWindowProcA", AsFarProc(&callWindowProcA)},
      {"SetWindowLongPtrA", AsFarProc(&setWindowLongPtrA)},
      {"GetWindowLongPtrA", AsFarProc(&getWindowLongPtrA)},
      {"SetWindowLongA", AsFarProc(&setWindowLongA)},
      {"GetWindowLongA", AsFarProc(&getWindowLongA)},
      {"SetWindowsHookExA", AsFarProc(&setWindowsHookExA)},
      {"CallNextHookEx", AsFarProc(&CallNextHookEx)},
      {"UnhookWindowsHookEx", AsFarProc(&UnhookWindowsHookEx)},
      {"SendMessageA", AsFarProc(&sendMessageA)},
      {"DefWindowProcA", AsFarProc(&defWindowProcA)},
      {"IsWindow", AsFarProc(&IsWindow)},
  };
  Module kernel32{0x7C800000, "kernel32", {}, true};
  kernel32.exports = {
      {"HeapAlloc", AsFarProc(&HeapAlloc)},
      {"HeapFree", AsFarProc(&HeapFree)},
      {"GetProcessHeap", AsFarProc(&GetProcessHeap)},
      {"GetVersionExA", AsFarProc(&getVersionExA)},
      {"GetCurrentThreadId", AsFarProc(&GetCurrentThreadId)},
  };
  return {user32, kernel32};
}

std::vector<Module>& modules() {
  // The list is built once, on first use. Pointers from byName and byHandle point into this
  // vector, so they last only until RegisterModule or UnregisterModule next changes it.
  static std::vector<Module> list = builtInModules();
  return list;
}

std::string_view baseName(std::string_view name) {
  // One ".dll" is stripped in any case: "USER32.DLL" gives "USER32", which matches "user32". A
  // bare ".dll" is kept, and other endings such as ".exe" stay.
  if (name.size() > 4 && internal::equalNoCase(name.substr(name.size() - 4), ".dll")) name.remove_suffix(4);
  return name;
}

Module* byName(std::string_view name) {
  auto& list = modules();
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const Module& m) { return internal::equalNoCase(m.name, baseName(name)); });
  return it == list.end() ? nullptr : &*it;
}

Module* byHandle(HMODULE handle) {
  auto& list = modules();
  auto it = std::find_if(list.begin(), list.end(), [&](const Module& m) { return m.handle == handle; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

HMODULE GetModuleHandle(LPCSTR lpModuleName) {
  if (!lpModuleName) return kMainModule;
  const Module* m = byName(lpModuleName);
  return m ? m->handle : 0;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  const Module* m = byHandle(hModule);
  if (!m || !lpProcName) return nullptr;
  auto it = std::find_if(m->exports.begin(), m->exports.end(), [&](const Export& e) { return e.name == lpProcName; });
  return it == m->exports.end() ? nullptr : it->address;
}

HMODULE RegisterModule(std::string_view name) {
  const std::string_view base = baseName(name);
  // An empty name gives 0.
  if (base.empty()) return 0;
  // A known name, built-in ones included, answers the existing handle, so
  // RegisterModule("kernel32.dll") gives the built-in handle, to which RegisterExport then adds
  // nothing.
  if (const Module* existing = byName(base)) return existing->handle;
  static HMODULE next = 0x10000000;
  // Handles step by 0x00010000 from 0x10000000, so the first module gets 0x10010000 and the second
  // 0x10020000. No handle is handed out twice, even after UnregisterModule.
  next += 0x00010000;
  modules().push_back(Module{next, std::string(base), {}, false});
  return next;
}

BOOL RegisterExport(HMODULE hModule, std::string_view name, FARPROC address) {
  Module* m = byHandle(hModule);
  if (!m || m->builtIn || name.empty() || !address) return FALSE;
  auto it = std::find_if(m->exports.begin(), m->exports.end(), [&](const Export& e) { return e.name == name; });
  // A second export of the same name replaces the address rather than adding an entry.
  if (it != m->exports.end()) it->address = address;
  else m->exports.push_back(Export{std::string(name), address});
  return TRUE;
}

BOOL UnregisterModule(HMODULE hModule) {
  auto& list = modules();
  auto it = std::find_if(list.begin(), list.end(), [&](const Module& m) { return m.handle == hModule; });
  if (it == list.end() || it->builtIn) return FALSE;
  list.erase(it);
  return TRUE;
}

}  // namespace user
