/*
 * Records log messages for a test: the constructor registers a hook that appends to a public list,
 * and the destructor removes it by its id.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

// Collects what is logged while it lives.
class LogCapture {
 public:
  LogCapture() {
    id_ = engine::Log::AddHook([this](engine::LogKind kind, const std::string& text) {
      messages.emplace_back(kind, text);
    });
  }
  ~LogCapture() { engine::Log::RemoveHook(id_); }
  // The hook holds this object's address and id_ names one registration, so a copy would receive
  // no messages yet remove the original's hook.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(engine::LogKind kind, const std::string& part) const {
    for (const auto& [k, text] : messages) {
      if (k == kind && text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::pair<engine::LogKind, std::string>> messages;

 private:
  int id_;
};
