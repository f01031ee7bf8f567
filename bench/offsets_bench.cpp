// The table of offsets of 200 stations at 40 waterlines: written to text, read back and
// built into a hull with its stations, waterlines and markers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "commands/exchange/exchange_commands.h"
#include "exchange/formats/offsets_file.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "ship/ship.h"

namespace {

using namespace navo;

// A round-bilged hull 100 long, 20 wide, 10 deep.
TNavoOffsetsTable BenchTable(int32_t Stations, int32_t Waterlines) {
  TNavoOffsetsTable t;
  t.Length = 100;
  t.Beam = 20;
  t.Draft = 6;
  // Heights spread evenly from 0.25 to 9.75, strictly between keel and deck; 40 of them lie 9.5 /
  // 39, about 0.244, apart. The divisor needs at least two waterlines.
  for (int32_t w = 0; w < Waterlines; ++w) t.Heights.push_back(0.25f + 9.5f * w / (Waterlines - 1));
  t.AftEnds.assign(Waterlines, 0);
  t.ForwardEnds.assign(Waterlines, 100);
  for (int32_t s = 0; s < Stations; ++s) {
    TNavoOffsetsStation row;
    // Stations stop short of both ends, at 0.25 and 99.75, so the sine below stays above zero and
    // no station shrinks to zero breadth.
    row.X = 0.25f + 99.5f * s / (Stations - 1);
    const float fullness = static_cast<float>(std::sin(3.14159 * row.X / 100));
    // The root lets the side meet the deck edge at height 10; near midship a height of 2.5 gives
    // about 10 * 0.5 = 5.
    for (float h : t.Heights) row.HalfBreadths.push_back(10 * fullness * std::sqrt(h / 10));
    row.DeckZ = 10;
    row.DeckHalfBreadth = 10 * fullness;
    row.KeelZ = 0;
    t.Stations.push_back(row);
  }
  return t;
}

void BM_OffsetsExportImport_200x40(benchmark::State& state) {
  const TNavoOffsetsTable table = BenchTable(200, 40);
  for (auto _ : state) {
    std::string text;
    for (const std::string& line : OffsetsTableLines(table)) text += line + "\r\n";
    const TNavoOffsetsRead read = ReadOffsetsTable(text);
    // A new ship each round keeps one import from building on the last; creating and destroying it
    // is timed too.
    TNavoShip ship;
    TNavoEdit& edit = TNavoEdit::OfShip(ship);
    edit.Exchange().BuildFromOffsets(read.Table);
    benchmark::DoNotOptimize(ship.Surface().NumberOfControlFaces());
  }
}
BENCHMARK(BM_OffsetsExportImport_200x40)->Unit(benchmark::kMillisecond);

}  // namespace
