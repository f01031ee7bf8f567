// DXF drawings: reading and writing a file of 50,000 LINEs, merging 50,000 shuffled
// segments, and the intersection grid of a 5,000-face hull cut by 65 planes.
//
// Read and Write: the counters "vs_ezdxf" are the seconds ezdxf takes for the same file
// (ezdxf.readfile, and doc.saveas of the document read, timed inside Python) divided by
// ours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "commands/shared_commands.h"
#include "exchange/model_files/dxf_grid.h"
#include "commands/edit.h"
#include "geometry/dxf/dxf_object.h"
#include "model/intersection.h"
#include "ship/ship.h"
#include "support/box_hull.h"

namespace {

using namespace navo;

constexpr int kLines = 50000;

std::filesystem::path Scratch(const std::string& Name) {
  return std::filesystem::temp_directory_path() / ("navo_dxf_bench_" + Name);
}

// 50,000 lines on 10 layers, saved as an R12-style file (no header, tables, entities).
std::filesystem::path LinesFile() {
  const std::filesystem::path path = Scratch("lines.dxf");
  if (std::filesystem::exists(path)) return path;
  TNavoDXFObject drawing(path.string());
  std::mt19937 random(3);
  std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
  for (int l = 0; l < 10; ++l) {
    TNavoDXFLayer* layer = drawing.AddLayer(std::make_unique<TNavoDXFLayer>("L" + std::to_string(l)));
    for (int i = 0; i < kLines / 10; ++i)
      layer->AddEntity(std::make_unique<TNavoDXFLine>(
          T3DCoordinate{coordinate(random), coordinate(random), coordinate(random)},
          T3DCoordinate{coordinate(random), coordinate(random), coordinate(random)}));
  }
  drawing.SaveToFile(false);
  return path;
}

// Seconds ezdxf takes for Action ("read" or "write") on Path; -1 when it cannot run.
double EzdxfSeconds(const std::filesystem::path& Path, const char* Action) {
  const std::filesystem::path script = Scratch("time.py");
  std::ofstream(script) << "import sys, time, ezdxf\n"
                           "path, action = sys.argv[1], sys.argv[2]\n"
                           "start = time.perf_counter()\n"
                           "doc = ezdxf.readfile(path)\n"
                           "if action == 'write':\n"
                           "    start = time.perf_counter()\n"
                           "    doc.saveas(path + '.out.dxf')\n"
                           "print(time.perf_counter() - start)\n";
  const std::string command =
      "/usr/bin/python3 '" + script.string() + "' '" + Path.string() + "' " + Action + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  double seconds = -1.0;
  if (pipe != nullptr) {
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1.0;
    ::pclose(pipe);
  }
  return seconds;
}

template <typename F>
double Seconds(benchmark::State& State, F&& Round) {
  const auto start = std::chrono::steady_clock::now();
  int64_t rounds = 0;
  for (auto _ : State) {
    Round();
    ++rounds;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(rounds);
}

void BM_ReadLines(benchmark::State& state) {
  const std::filesystem::path path = LinesFile();
  int32_t entities = 0;
  const double ours = Seconds(state, [&] {
    TNavoDXFObject drawing(path.string());
    TNavoNotices notices;
    drawing.LoadFromFile(notices);
    entities = drawing.NumberOfEntities();
  });
  state.counters["entities"] = entities;
  const double ezdxf = EzdxfSeconds(path, "read");
  if (ezdxf > 0.0) state.counters["vs_ezdxf"] = ezdxf / ours;
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

void BM_WriteLines(benchmark::State& state) {
  const std::filesystem::path path = LinesFile();
  TNavoDXFObject drawing(path.string());
  TNavoNotices notices;
  drawing.LoadFromFile(notices);
  drawing.SetFileName(Scratch("written").string());
  const double ours = Seconds(state, [&] { drawing.SaveToFile(false); });
  const double ezdxf = EzdxfSeconds(path, "write");
  if (ezdxf > 0.0) state.counters["vs_ezdxf"] = ezdxf / ours;
}
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond);

// 50,000 sides of 5,000 decagons, shuffled and some reversed.
void BM_MergeLines(benchmark::State& state) {
  std::vector<std::pair<T3DCoordinate, T3DCoordinate>> segments;
  for (int p = 0; p < kLines / 10; ++p)
    for (int k = 0; k < 10; ++k) {
      const float a0 = 0.6283185f * k, a1 = 0.6283185f * (k + 1);
      const float x = float(p % 100) * 3, y = float(p / 100) * 3;
      segments.push_back({{x + std::cos(a0), y + std::sin(a0), 0}, {x + std::cos(a1), y + std::sin(a1), 0}});
    }
  std::mt19937 random(11);
  std::shuffle(segments.begin(), segments.end(), random);
  for (size_t i = 0; i < segments.size(); i += 3) std::swap(segments[i].first, segments[i].second);
  int32_t polylines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TNavoDXFLayer layer("L");
    for (const auto& [s, e] : segments) layer.AddEntity(std::make_unique<TNavoDXFLine>(s, e));
    state.ResumeTiming();
    layer.MergeLines();
    polylines = layer.Count();
  }
  state.counters["polylines"] = polylines;
}
BENCHMARK(BM_MergeLines)->Unit(benchmark::kMillisecond);

// A box hull of about 5,000 control faces cut by 65 planes.
void BM_Grid(benchmark::State& state) {
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  test::BuildBoxHull(ship, 100, 12, 8, 1666);
  ship.Surface().Rebuild();
  for (int i = 1; i <= 40; ++i) Intersection_Add(edit, fiStation, 2.5f * i - 1.25f);
  for (int i = 1; i <= 10; ++i) Intersection_Add(edit, fiWaterline, 0.75f * i);
  for (int i = 0; i <= 10; ++i) Intersection_Add(edit, fiButtock, 0.55f * i);
  for (int i = 1; i <= 4; ++i) Intersection_Add(edit, fiDiagonal, 1.5f * i);
  size_t lines = 0;
  for (auto _ : state) lines = DXFGridLines(ship, false).size();
  state.counters["faces"] = ship.Surface().NumberOfControlFaces();
  state.counters["planes"] = ship.Stations().Count() + ship.Waterlines().Count() + ship.Buttocks().Count() +
                             ship.Diagonals().Count();
  state.counters["groups"] = double(lines);
}
BENCHMARK(BM_Grid)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
