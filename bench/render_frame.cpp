// One windowed frame of 500 lit, shadowed objects made of 10 mesh and texture
// pairs under an overlay canvas of 100 images, against clearing and
// presenting an empty frame in the same window setup; and the draw calls of
// a frame of the battle with the most roads holding 2,000 enemies and 200
// units of every kind. Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

#include "BattleBench.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

double g_frame = 0, g_empty = 0;
int g_drawCalls = -1, g_battleDrawCalls = -1;

RuntimeOptions Windowed() {
  RuntimeOptions o;
  o.headless = false;
  o.frames = 1;  // counted runs: no waiting for the display
  return o;
}

void AddCamera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->setPosition({0, 30, -45});
  cam->transform()->setEulerAngles({35, 0, 0});
  cam->AddComponent<Camera>();
}

void BuildScene() {
  AddCamera();
  GameObject::Create("Sun")->AddComponent<Light>()->transform()->setEulerAngles({50, -30, 0});
  const PrimitiveType meshes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                  PrimitiveType::Capsule, PrimitiveType::Cone};
  const std::shared_ptr<Texture> textures[] = {Texture::Gradient(64, 64, Color::white(), Color(0.5f, 0.5f, 0.5f)),
                                               Texture::Solid(64, 64, Color(0.9f, 0.8f, 0.6f))};
  for (int i = 0; i < 500; ++i) {
    auto* r = GameObject::Create("Object")->AddComponent<MeshRenderer>();
    r->mesh = meshes[i % 5];
    r->texture = textures[(i / 5) % 2];
    r->color = Color(Random::Range(0.3f, 1.f), Random::Range(0.3f, 1.f), Random::Range(0.3f, 1.f));
    r->transform()->setPosition({static_cast<float>(i % 25) * 2.4f - 30, 1, static_cast<float>(i / 25) * 2.4f - 20});
  }
  GameObject* canvas = GameObject::Create("Hud");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 100; ++i) {
    GameObject* go = GameObject::Create("Widget");
    go->transform()->SetParent(canvas->transform(), false);
    auto* rect = RectTransform::Ensure(go);
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {10.f + static_cast<float>(i % 20) * 60, 10.f + static_cast<float>(i / 20) * 40};
    rect->sizeDelta = {50, 30};
    go->AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.2f, 0.6f);
  }
}

void BM_EmptyFrame(benchmark::State& state) {
  Runtime rt(Windowed());
  AddCamera();
  rt.Step(1.f / 60.f);
  for (auto _ : state) rt.Step(1.f / 60.f);
}

void BM_RenderFrame(benchmark::State& state) {
  Runtime rt(Windowed());
  BuildScene();
  rt.Step(1.f / 60.f);
  for (auto _ : state) rt.Step(1.f / 60.f);
  g_drawCalls = Renderer::stats().drawCalls;
  state.counters["draw_calls"] = g_drawCalls;
  state.counters["triangles"] = Renderer::stats().triangles;
}

// The enemies come in over 5 s, spread along the roads.
void BM_BattleDraw(benchmark::State& state) {
  bench::EnemyMix battle(4, 2000, {.tough = true, .windowed = true});
  battle.PlaceEveryKind(200);
  battle.Arrive(300);
  battle.SpendBombers();
  battle.Frame();
  for (auto _ : state) battle.Frame();
  g_battleDrawCalls = Renderer::stats().drawCalls;
  state.counters["draw_calls"] = g_battleDrawCalls;
  state.counters["enemies"] = battle.InPlay();
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleDraw)->Iterations(10)->Unit(benchmark::kMillisecond);

// Keeps the mean time per iteration of each benchmark for the summary lines.
// Plain text: a reporter of our own is otherwise coloured even into a pipe.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      double ms = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("BM_EmptyFrame") == 0) g_empty = ms;
      if (r.benchmark_name().find("BM_RenderFrame") == 0) g_frame = ms;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  try {
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render_frame: %s (it needs a display, e.g. Xvfb)\n", e.what());
    return 1;
  }
  benchmark::Shutdown();
  std::printf("render_frame frame time: %.3f ms, empty frame: %.3f ms\n", g_frame, g_empty);
  std::printf("render_frame draw calls: %d\n", g_drawCalls);
  std::printf("render_frame battle draw calls with 2000 enemies and 200 units: %d\n", g_battleDrawCalls);
  return 0;
}
