#pragma once
// Test components for animation: one that records the events it receives,
// one with a vector and a colour field for curves to drive.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Format.h"

class EventProbe : public engine::Component {
 public:
  std::string label = "e";
  static std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
  }
  static std::string Joined() {
    std::string s;
    for (auto& c : calls()) s += (s.empty() ? "" : " ") + c;
    return s;
  }

  void Hit(int n) { calls().push_back(label + ".Hit(" + std::to_string(n) + ")"); }
  void Note(float f) { calls().push_back(label + ".Note(" + engine::FormatNumber(f) + ")"); }
  void Say(std::string s) { calls().push_back(label + ".Say(" + s + ")"); }
  void Ping() { calls().push_back(label + ".Ping"); }

  static void Reflect(engine::TypeBuilder<EventProbe>& t) {
    t.field("label", &EventProbe::label);
    t.method("Hit", &EventProbe::Hit);
    t.method("Note", &EventProbe::Note);
    t.method("Say", &EventProbe::Say);
    t.method("Ping", &EventProbe::Ping);
  }
};

// Deactivates its object when an event calls "Vanish".
class Vanisher : public engine::Component {
 public:
  void Vanish() {
    EventProbe::calls().push_back("vanish");
    gameObject()->SetActive(false);
  }
  static void Reflect(engine::TypeBuilder<Vanisher>& t) { t.method("Vanish", &Vanisher::Vanish); }
};

// Stands in for a widget's rect transform and image colour.
class CurveProbe : public engine::Component {
 public:
  engine::Vec2 anchoredPosition{5, 5};
  engine::Color color{1, 1, 1, 1};
  static void Reflect(engine::TypeBuilder<CurveProbe>& t) {
    t.field("anchoredPosition", &CurveProbe::anchoredPosition);
    t.field("color", &CurveProbe::color);
  }
};
