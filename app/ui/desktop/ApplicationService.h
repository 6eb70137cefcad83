// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One Loopora window per desktop session, as media players do it: the first copy owns the bus name
// org.loopora.Loopora and serves the desktop's application interface (org.freedesktop.Application)
// there; a second `loopora FILE` hands FILE to it (Open) and ends, and a second `loopora` brings the
// running window to the front (Activate). `loopora --new-window FILE` opens a window of its own.
// Without a session bus every launch opens its own window, as before.
#include <QDBusConnection>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace loopora {

inline constexpr const char* kApplicationBusName = "org.loopora.Loopora";
inline constexpr const char* kApplicationObjectPath = "/org/loopora/Loopora";

class ApplicationService {
 public:
  struct Handlers {
    std::function<void(const std::string& uri)> open;
    std::function<void()> raise;
  };

  // Serves the interface and asks the bus for the name; owns() says whether it was had. Requests
  // that come before the handlers are given wait for them.
  explicit ApplicationService(QDBusConnection bus);
  ~ApplicationService();
  ApplicationService(const ApplicationService&) = delete;
  ApplicationService& operator=(const ApplicationService&) = delete;

  bool owns() const { return owns_; }
  void setHandlers(Handlers handlers);

 private:
  class BusObject;
  friend class BusObject;
  // Runs on the event loop, after the bus has had its answer: opening may ask the learner first.
  // Requests wait while the handlers are not given yet.
  void request(std::vector<std::string> uris);
  void deliver();

  QDBusConnection bus_;
  std::unique_ptr<BusObject> object_;
  bool owns_ = false;
  Handlers handlers_;
  std::vector<std::vector<std::string>> waiting_;
};

// Hands `uri` (empty: none, only show the window) to the copy that owns the name on `bus`. True
// when it took the request; otherwise `problem` says why.
bool handToRunningCopy(QDBusConnection bus, const std::string& uri, std::string& problem);

}  // namespace loopora
