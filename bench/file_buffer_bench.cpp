// Writing and reading model-sized buffers, and the list's identity operations, each beside
// a plain standard-library baseline doing the same work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "foundation/faster_list.h"
#include "foundation/file_buffer.h"

namespace navo {
namespace {

constexpr int kPoints = 200000;  // about 2.4 MB of coordinates, a large model

void WriteCoordinates(benchmark::State& state) {
  for (auto _ : state) {
    TNavoFileBuffer buffer;
    for (int i = 0; i < kPoints; ++i) buffer.Add(T3DCoordinate{float(i), 1.0f, 2.0f});
    benchmark::DoNotOptimize(buffer.Data().data());
  }
  state.SetBytesProcessed(state.iterations() * kPoints * 12);
}
BENCHMARK(WriteCoordinates);

void WriteCoordinatesBaseline(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kPoints; ++i) {
      const float values[3] = {float(i), 1.0f, 2.0f};
      const size_t at = bytes.size();
      bytes.resize(at + sizeof values);
      std::memcpy(bytes.data() + at, values, sizeof values);
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * kPoints * 12);
}
BENCHMARK(WriteCoordinatesBaseline);

void ReadCoordinates(benchmark::State& state) {
  TNavoFileBuffer buffer;
  for (int i = 0; i < kPoints; ++i) buffer.Add(T3DCoordinate{float(i), 1.0f, 2.0f});
  for (auto _ : state) {
    buffer.Reset();
    T3DCoordinate point;
    for (int i = 0; i < kPoints; ++i) buffer.Load(point);
    benchmark::DoNotOptimize(point);
  }
  state.SetBytesProcessed(state.iterations() * kPoints * 12);
}
BENCHMARK(ReadCoordinates);

void ReadStrings(benchmark::State& state) {
  TNavoFileBuffer buffer;
  for (int i = 0; i < 20000; ++i) {
    std::string text = "Translated value number ";
    text += std::to_string(i);
    buffer.AddWideString(text);
  }
  for (auto _ : state) {
    buffer.Reset();
    std::string text;
    for (int i = 0; i < 20000; ++i) buffer.LoadWideString(text);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(ReadStrings);

std::vector<void*> ShuffledPointers(std::vector<char>& block) {
  std::vector<void*> pointers;
  for (char& c : block) pointers.push_back(&c);
  std::shuffle(pointers.begin(), pointers.end(), std::mt19937(1));
  return pointers;
}

void ListSortAndSearch(benchmark::State& state) {
  std::vector<char> block(100000);
  const std::vector<void*> pointers = ShuffledPointers(block);
  for (auto _ : state) {
    TFasterList list;
    for (void* p : pointers) list.Add(p);
    list.Sort();
    int64_t found = 0;
    for (void* p : pointers) found += list.SortedIndexOf(p);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(ListSortAndSearch);

void ListSortAndSearchBaseline(benchmark::State& state) {
  std::vector<char> block(100000);
  const std::vector<void*> pointers = ShuffledPointers(block);
  for (auto _ : state) {
    std::vector<void*> list(pointers);
    std::sort(list.begin(), list.end());
    int64_t found = 0;
    for (void* p : pointers) found += std::lower_bound(list.begin(), list.end(), p) - list.begin();
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(ListSortAndSearchBaseline);

void ListAddSorted(benchmark::State& state) {
  std::vector<char> block(20000);
  const std::vector<void*> pointers = ShuffledPointers(block);
  for (auto _ : state) {
    TFasterList list;
    for (void* p : pointers) list.AddSorted(p);
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(ListAddSorted);

}  // namespace
}  // namespace navo
