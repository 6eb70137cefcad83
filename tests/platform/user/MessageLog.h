// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message log for window-manager tests: windows of the class "LogWindow" record every message
// their procedure sees, under a name the test gives them, and then let the default procedure answer.
#include "platform/user/Message.h"
#include "platform/user/Window.h"

#include <string>
#include <vector>

namespace user::testing {

struct LoggedMessage {
  std::string window;
  std::string message;
  friend bool operator==(const LoggedMessage&, const LoggedMessage&) = default;
};
std::ostream& operator<<(std::ostream& out, const LoggedMessage& m);

// The message's platform name ("WM_CREATE"), or its number in hexadecimal.
std::string messageName(UINT msg);

class MessageLog {
 public:
  MessageLog();   // registers "LogWindow" (once per program) and becomes the current log
  ~MessageLog();  // destroys the windows it created that are still alive
  void destroyAll();

  // A window of class "LogWindow" whose messages are logged under `name`.
  HWND create(const std::string& name, DWORD style, HWND parent = 0, RECT rect = {10, 20, 210, 170},
              DWORD exStyle = 0, HMENU menu = 0);
  void name(HWND hwnd, const std::string& name);
  std::string nameOf(HWND hwnd) const;

  void record(HWND hwnd, UINT msg);
  std::vector<LoggedMessage> take();  // the log so far, emptied
  // Only these messages are recorded (all when empty).
  void only(std::vector<UINT> messages) { filter_ = std::move(messages); }

  static MessageLog* current();

 private:
  std::vector<std::pair<HWND, std::string>> names_;
  std::vector<LoggedMessage> entries_;
  std::vector<UINT> filter_;
};

inline constexpr const char* kLogClass = "LogWindow";

}  // namespace user::testing
