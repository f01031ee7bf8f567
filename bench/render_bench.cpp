// The software renderer at 1280 x 960. memset and memcpy on the picture's own buffers
// give the ceilings; the counter "of_memcpy" is the large-triangle fill rate, counted as
// 12 bytes per opaque depth-tested pixel (colour written, depth read and written),
// divided by the bytes memcpy moves per second (read and written) in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "render/alpha_buffer.h"
#include "render/rasteriser.h"
#include "render/sample_scene.h"
#include "render/viewport.h"
#include "render/z_buffer.h"

namespace {

using namespace navo;

constexpr int32_t kWidth = 1280, kHeight = 960;
constexpr size_t kPixels = static_cast<size_t>(kWidth) * kHeight;

struct TFrame {
  std::vector<uint32_t> Picture = std::vector<uint32_t>(kPixels, 0xFF000000u);
  TNavoViewportZBuffer ZBuffer;
  TNavoAlphaBuffer AlphaBuffer;
  TFrame() {
    ZBuffer.Initialize(kWidth, kHeight, 1.0f, 0.0f);
    AlphaBuffer.Initialize(kWidth, kHeight);
  }
  TNavoPixelRows Rows() { return {reinterpret_cast<uint8_t*>(Picture.data()), kWidth * 4, kWidth, kHeight}; }
  TNavoRasterTarget Target() { return {Rows(), &ZBuffer, &AlphaBuffer}; }
};

TShadePoint At(int32_t x, int32_t y, float z) {
  TShadePoint p;
  p.X = x;
  p.Y = y;
  p.Z = z;
  return p;
}

// Bytes per second that memcpy moves (read plus written), measured once.
double MemcpyBytesPerSecond() {
  static const double rate = [] {
    std::vector<uint32_t> a(kPixels, 1), b(kPixels, 2);
    const auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) {
      std::memcpy(b.data(), a.data(), kPixels * 4);
      benchmark::DoNotOptimize(b.data());
      ++rounds;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 2.0 * kPixels * 4 * rounds / seconds;
  }();
  return rate;
}

void BM_Memset(benchmark::State& state) {
  TFrame frame;
  for (auto _ : state) {
    std::memset(frame.Picture.data(), 0x40, kPixels * 4);
    benchmark::DoNotOptimize(frame.Picture.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixels * 4));
}
BENCHMARK(BM_Memset);

void BM_Memcpy(benchmark::State& state) {
  TFrame frame;
  std::vector<float> depth(kPixels, 0.5f);
  for (auto _ : state) {
    std::memcpy(frame.Picture.data(), depth.data(), kPixels * 4);
    benchmark::DoNotOptimize(frame.Picture.data());
  }
  // Bytes read plus bytes written.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixels * 8));
}
BENCHMARK(BM_Memcpy);

// Two triangles covering the picture, each pixel depth-tested and written; the depth of
// each round lies in front of the last, so every pixel passes.
void BM_LargeTriangleFill(benchmark::State& state) {
  TFrame frame;
  const double memcpyRate = MemcpyBytesPerSecond();
  float z = 0.0f;
  double seconds = 0.0;
  for (auto _ : state) {
    z += 1e-3f;
    if (z > 0.99f) {
      state.PauseTiming();
      frame.ZBuffer.Initialize(kWidth, kHeight, 1.0f, 0.0f);
      z = 1e-3f;
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    RasteriseTriangle(frame.Target(), At(0, 0, z), At(kWidth, 0, z), At(kWidth, kHeight, z), 200, 100, 50, 255);
    RasteriseTriangle(frame.Target(), At(0, 0, z), At(kWidth, kHeight, z), At(0, kHeight, z), 200, 100, 50, 255);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPixels));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixels * 12));
  // Share of the memcpy ceiling: 12 bytes moved per pixel against memcpy's bytes moved.
  state.counters["of_memcpy"] = static_cast<double>(state.iterations()) * kPixels * 12 / seconds / memcpyRate;
}
BENCHMARK(BM_LargeTriangleFill)->Unit(benchmark::kMillisecond);

struct TSmallTriangle {
  TShadePoint A, B, C;
};

void DrawSmallTriangles(benchmark::State& state, const std::vector<TSmallTriangle>& triangles) {
  TFrame frame;
  for (auto _ : state) {
    state.PauseTiming();
    frame.ZBuffer.Initialize(kWidth, kHeight, 1.0f, 0.0f);
    state.ResumeTiming();
    for (const TSmallTriangle& t : triangles) RasteriseTriangle(frame.Target(), t.A, t.B, t.C, 10, 20, 30, 255);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * triangles.size()));
}

// 100,000 triangles of 1 to 10 pixels scattered over the picture: every triangle
// touches rows no other one near it in time has touched.
void BM_SmallTrianglesScattered(benchmark::State& state) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int32_t> x(0, kWidth - 8), y(0, kHeight - 8), size(1, 4);
  std::vector<TSmallTriangle> triangles;
  for (int i = 0; i < 100000; ++i) {
    const int32_t px = x(random), py = y(random), w = size(random), h = size(random);
    // Right triangles of w x h / 2 pixels: 1 to 8 pixels, and some of 10.
    triangles.push_back({At(px, py, 0.5f), At(px + w + (i % 7 == 0), py, 0.5f), At(px, py + h + (i % 5 == 0), 0.5f)});
  }
  DrawSmallTriangles(state, triangles);
}
BENCHMARK(BM_SmallTrianglesScattered)->Unit(benchmark::kMillisecond);

// 100,000 triangles of a finely divided surface drawn in mesh order: cells of 1 to 4
// pixels a side, each split into two triangles (0.5 to 8 pixels each, 3 on average).
void BM_SmallTrianglesMesh(benchmark::State& state) {
  std::vector<TSmallTriangle> triangles;
  const int32_t sizes[] = {1, 2, 3, 4};
  int32_t y = 0;
  for (int32_t band = 0; triangles.size() < 100000; ++band) {
    const int32_t s = sizes[band % 4];
    for (int32_t x = 0; x + s <= kWidth && triangles.size() < 100000; x += s) {
      triangles.push_back({At(x, y, 0.5f), At(x + s, y, 0.5f), At(x + s, y + s, 0.5f)});
      triangles.push_back({At(x, y, 0.5f), At(x + s, y + s, 0.5f), At(x, y + s, 0.5f)});
    }
    y = (y + s) % (kHeight - 4);
  }
  DrawSmallTriangles(state, triangles);
}
BENCHMARK(BM_SmallTrianglesMesh)->Unit(benchmark::kMillisecond);

// Full-picture translucent layers, collected and blended far to near. The second
// argument draws them far to near (0) or near to far (1): a translucent model seen from
// its other side takes the second order, which must not cost more.
void BM_TranslucentLayers(benchmark::State& state) {
  TFrame frame;
  const int layers = static_cast<int>(state.range(0));
  const bool nearFirst = state.range(1) != 0;
  for (auto _ : state) {
    frame.AlphaBuffer.Initialize(kWidth, kHeight);
    for (int k = 0; k < layers; ++k) {
      const int i = nearFirst ? layers - 1 - k : k;
      const float z = 0.1f + 0.8f * i / layers;
      const uint8_t c = static_cast<uint8_t>(40 * i);
      RasteriseTriangle(frame.Target(), At(0, 0, z), At(kWidth, 0, z), At(kWidth, kHeight, z), c, 100, 200, 90);
      RasteriseTriangle(frame.Target(), At(0, 0, z), At(kWidth, kHeight, z), At(0, kHeight, z), c, 100, 200, 90);
    }
    frame.AlphaBuffer.Draw(frame.Rows(), frame.ZBuffer);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPixels * layers));
}
BENCHMARK(BM_TranslucentLayers)
    ->ArgsProduct({{3, 10, 50, 200}, {0, 1}})
    ->ArgNames({"layers", "near_first"})
    ->Unit(benchmark::kMillisecond);

// A whole shaded paint of about 100,000 triangles lit per corner by the two default
// lights: wallpaper, buffers, projection, lighting, rasterising and blending.
void BM_ShadedFrame(benchmark::State& state) {
  static const TSampleScene scene(224, 224);
  TNavoViewport viewport;
  viewport.OnRequestExtents = [](TNavoViewport&, T3DCoordinate& min, T3DCoordinate& max) {
    min = scene.Min();
    max = scene.Max();
  };
  viewport.OnRedraw = [](TNavoViewport& v) { scene.Draw(v); };
  viewport.SetClientSize(kWidth, kHeight);
  viewport.SetViewportMode(vmShade);
  viewport.ZoomExtents();
  for (auto _ : state) {
    viewport.Paint();
    benchmark::DoNotOptimize(viewport.DrawingBuffer().Bits());
  }
  state.counters["triangles"] = static_cast<double>(scene.Sphere.Triangles.size() + 12);
}
BENCHMARK(BM_ShadedFrame)->Unit(benchmark::kMillisecond);

// The shaded frame of BM_ShadedFrame in one of three forms: 0 plain, 1 the sphere
// reflecting the built-in "SKY" map, 2 plain over a background picture of 2000 x 1500
// pixels covering the view, with a transparent colour and half blending.
struct TFrameVariant {
  TNavoViewport Viewport;
  explicit TFrameVariant(int Form) {
    static const TSampleScene scene(224, 224);
    Viewport.OnRequestExtents = [](TNavoViewport&, T3DCoordinate& min, T3DCoordinate& max) {
      min = scene.Min();
      max = scene.Max();
    };
    Viewport.OnRedraw = [](TNavoViewport& v) { scene.Draw(v); };
    Viewport.SetClientSize(kWidth, kHeight);
    Viewport.SetViewportMode(Form == 1 ? vmEnvironmentMap : vmShade);
    Viewport.ZoomExtents();
    if (Form == 1) Viewport.EnvironmentMap().LoadResource("SKY");
    if (Form == 2) {
      TBitmap picture(2000, 1500);
      for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x)
          picture.SetPixel(x, y, (x / 50 + y / 50) % 2 ? clWhite : RGBColor(x % 256, y % 256, 128));
      const float s = Viewport.Scale() * Viewport.Zoom();
      const TPoint origin = Viewport.Project({0, 0, 0});
      Viewport.BackgroundImage().AssignData(&picture, Viewport.ViewType(), {origin.X, origin.Y}, 1.0f / s, 1.0f / s,
                                            true, clWhite, -1, 128, 100, 10, true, false);
    }
  }
  double SecondsPerFrame() {
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500)) {
      Viewport.Paint();
      ++frames;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  }
};

// The counter "of_plain" is the frame's time divided by the plain frame's, measured in
// the same run.
void BM_ShadedFrameForms(benchmark::State& state) {
  static const double plain = TFrameVariant(0).SecondsPerFrame();
  TFrameVariant frame(static_cast<int>(state.range(0)));
  const auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    frame.Viewport.Paint();
    benchmark::DoNotOptimize(frame.Viewport.DrawingBuffer().Bits());
    ++frames;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["of_plain"] = seconds / static_cast<double>(std::max<int64_t>(frames, 1)) / plain;
}
BENCHMARK(BM_ShadedFrameForms)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
