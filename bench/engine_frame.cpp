// One frame of 10,000 active objects, each with a trivial Update component,
// against a plain loop of virtual calls over as many heap objects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "RatioReporter.h"

namespace {

constexpr int kObjects = 10000;

class Ticker : public engine::Component {
 public:
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};
ENGINE_REGISTER_COMPONENT(Ticker);

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainTicker : PlainBase {
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_EngineFrame(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < kObjects; ++i) engine::GameObject::Create("o")->AddComponent<Ticker>();
  rt.Step();
  for (auto _ : state) rt.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * kObjects);
}

// The baseline must really dispatch through the vtable as the engine does:
// with one derived class in sight the compiler would otherwise inline it
// (gcc's switch; the sanitizer build compiles with clang, unoptimised).
#if defined(__clang__)
#define NO_DEVIRTUALIZE
#else
#define NO_DEVIRTUALIZE __attribute__((optimize("no-devirtualize", "no-devirtualize-speculatively")))
#endif
NO_DEVIRTUALIZE
void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objs;
  for (int i = 0; i < kObjects; ++i) objs.push_back(std::make_unique<PlainTicker>());
  for (auto _ : state)
    for (auto& o : objs) o->Update();
  state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatio(argc, argv, "engine_frame", "BM_EngineFrame", "BM_PlainVirtualLoop");
}
