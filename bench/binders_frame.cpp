// One frame of 2,000 text binders and 500 tooltip binders with no change of
// language, against one frame of as many components whose Update does
// nothing: the binders' per-frame cost is the comparison of the language's
// name with their own.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "localisation/HoverLocaliserUI.h"
#include "localisation/LocalisationSystem.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/ToolTipItemHover.h"
#include "support/TempFolder.h"
#include "RatioReporter.h"

namespace {

// Both benchmarks build the same 2,500 objects from these counts, so their frame times can be
// compared directly.
constexpr int kTexts = 2000, kHovers = 500;

// Update is overridden with an empty body, so a frame of these costs only the engine's own work of
// running the component.
class Idle : public engine::Component {
 public:
  void Update() override {}
};
ENGINE_REGISTER_COMPONENT(Idle);

void BM_Binders(benchmark::State& state) {
  TempFolder data;
  engine::RuntimeOptions o;
  o.dataDir = data.path();
  engine::Runtime rt(o);
  // Both statics are set alike because they belong to the class and not to the Runtime, and a
  // difference between them would stand for a change of language.
  LocalisationSystem::language = LocalisationSystem::oldLang = LocalisationSystem::Language::English;
  for (int i = 0; i < kTexts; ++i) {
    engine::GameObject* go = engine::GameObject::Create("t");
    go->AddComponent<engine::Text>();
    go->AddComponent<TextLocaliserUI>()->localisedString = LocalisedString("menu_play");
  }
  for (int i = 0; i < kHovers; ++i) {
    engine::GameObject* go = engine::GameObject::Create("h");
    go->AddComponent<ToolTipItemHover>();
    go->AddComponent<HoverLocaliserUI>()->localisedString = {LocalisedString("M1_name"), LocalisedString("M1_des")};
  }
  // One untimed step comes first, so that what the new components do only once stays out of the
  // measured frames.
  rt.Step();
  for (auto _ : state) rt.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * (kTexts + kHovers));
}

void BM_EmptyComponents(benchmark::State& state) {
  TempFolder data;
  engine::RuntimeOptions o;
  o.dataDir = data.path();
  engine::Runtime rt(o);
  for (int i = 0; i < kTexts; ++i) {
    engine::GameObject* go = engine::GameObject::Create("t");
    // The Text here and the ToolTipItemHover below are kept as in BM_Binders, so that the two
    // scenes differ only in Idle taking the binder's place.
    go->AddComponent<engine::Text>();
    go->AddComponent<Idle>();
  }
  for (int i = 0; i < kHovers; ++i) {
    engine::GameObject* go = engine::GameObject::Create("h");
    go->AddComponent<ToolTipItemHover>();
    go->AddComponent<Idle>();
  }
  rt.Step();
  for (auto _ : state) rt.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * (kTexts + kHovers));
}

BENCHMARK(BM_Binders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

// The binders' time is the numerator and the idle components' time the denominator.
int main(int argc, char** argv) {
  return RunWithRatio(argc, argv, "binders_frame", "BM_Binders", "BM_EmptyComponents");
}
