/*
 * Lifecycle callbacks append the probe's label and the callback's name to one process-wide list,
 * which outlives the probes and keeps earlier entries until Clear; Joined flattens it into one
 * string.
 */
#pragma once
// A test component that records every lifecycle call it gets, in one shared
// journal, so tests can check the order of calls across objects.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

struct Journal {
  // The list is built on first use, so it is ready however early a probe logs.
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  static void Add(std::string s) { lines().push_back(std::move(s)); }
  static void Clear() { lines().clear(); }
  static std::string Joined() {
    std::string s;
    // The space goes in only once s has text: "p.Awake" and "p.OnEnable" give "p.Awake
    // p.OnEnable".
    for (auto& l : lines()) s += (s.empty() ? "" : " ") + l;
    return s;
  }
};

class Probe : public engine::Component {
 public:
  int value = 0;
  engine::Ref<engine::GameObject> other;
  engine::Ref<Probe> partner;
  std::string label = "p";

  void Awake() override { Journal::Add(label + ".Awake"); }
  void OnEnable() override { Journal::Add(label + ".OnEnable"); }
  // Logs value as it stands at Start, so a 5 set beforehand gives "p.Start(5)".
  void Start() override { Journal::Add(label + ".Start(" + std::to_string(value) + ")"); }
  void Update() override { Journal::Add(label + ".Update"); }
  void OnDisable() override { Journal::Add(label + ".OnDisable"); }
  void OnDestroy() override { Journal::Add(label + ".OnDestroy"); }
  void SetValue(int v) { value = v; }

  static void Reflect(engine::TypeBuilder<Probe>& t) {
    t.field("value", &Probe::value);
    t.field("other", &Probe::other);
    t.field("partner", &Probe::partner);
    t.field("label", &Probe::label);
    t.method("SetValue", &Probe::SetValue);
  }
};
