// The translation editor's responses on a large file: a master of 20,000 items (a "User"
// section of 10,000 and 100 form sections of 100), every English text occurring four
// times. Each response should stay within 100 ms: opening the file, switching sections,
// and one edit with its propagation and the save of the whole file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "controls/string_grid.h"
#include "language/language_file.h"
#include "platform/ui.h"
#include "translation/editor_windows.h"
#include "translation/new_translation.h"
#include "translation/translation_edit.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUserItems = 10000;
constexpr int kFormSections = 100;
constexpr int kFormItems = 100;
constexpr int kDistinctTexts = 5000;

std::string Text(int i) { return "English text number " + std::to_string(i % kDistinctTexts) + " of the suite"; }

// One editor on one translation for all benchmarks of the run.
struct Fixture {
  Fixture() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<QApplication>(argc, argv);
    std::random_device seed;
    folder = fs::temp_directory_path() / ("navo-editor-bench-" + std::to_string(seed()));
    fs::create_directories(folder);
    navo::TNavoLanguageFile master;
    int n = 0;
    for (int i = 0; i < kUserItems; ++i, ++n) {
      char id[16];
      std::snprintf(id, sizeof id, "User%05d", i);
      master.WriteValue("User", id, Text(n), Text(n), true);
    }
    for (int s = 0; s < kFormSections; ++s) {
      const std::string form = "TForm" + std::to_string(s);
      for (int i = 0; i < kFormItems; ++i, ++n) {
        master.WriteValue(form, form + ".Control" + std::to_string(i) + ".Caption", Text(n), Text(n), true);
      }
    }
    master.SaveToFile((folder / "English.lng").string());
    translation = folder / "German.lng";
    navo::CreateNewTranslation(folder / "English.lng", translation);
    form = navo::CreateEditorWindows(folder.string() + "/");
    form->resize(980, 406);
    form->show();
    QApplication::processEvents();
  }
  ~Fixture() {
    form.reset();
    std::error_code error;
    fs::remove_all(folder, error);
  }
  void ShowSection(int index) {
    form->ComboBox1->setCurrentIndex(index);
    form->ComboBox1Click();
    form->Grid->viewport()->repaint();
  }

  int argc = 1;
  char name[8] = "bench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> application;
  navo::ScopedHeadlessUi ui;
  fs::path folder;
  fs::path translation;
  std::unique_ptr<navo::TForm1> form;
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_OpenFile(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    f.form->LoadFile(f.translation.string());
    f.form->Grid->viewport()->repaint();
  }
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond);

void BM_SwitchBetweenFormSections(benchmark::State& state) {
  Fixture& f = TheFixture();
  f.form->LoadFile(f.translation.string());
  int index = 1;
  for (auto _ : state) {
    f.ShowSection(index);
    index = index == 1 ? 50 : 1;
  }
}
BENCHMARK(BM_SwitchBetweenFormSections)->Unit(benchmark::kMillisecond);

void BM_SwitchToTheUserSection(benchmark::State& state) {
  Fixture& f = TheFixture();
  f.form->LoadFile(f.translation.string());
  for (auto _ : state) {
    state.PauseTiming();
    f.ShowSection(1);
    state.ResumeTiming();
    f.ShowSection(0);  // the 10,000 items of "User"
  }
}
BENCHMARK(BM_SwitchToTheUserSection)->Unit(benchmark::kMillisecond);

// One finished edit: the item and the three others with its English text take the text,
// the section list is refilled, the grid repainted and the whole file saved.
void BM_EditPropagateAndSave(benchmark::State& state) {
  Fixture& f = TheFixture();
  f.form->LoadFile(f.translation.string());
  f.ShowSection(0);
  int round = 0;
  for (auto _ : state) {
    const std::string value = "Übersetzung " + std::to_string(round++);
    f.form->Grid->OnSetEditText(f.form->Grid, 2, 1, value);
    f.form->Grid->viewport()->repaint();
  }
  state.counters["saved_bytes"] = static_cast<double>(fs::file_size(f.translation));
  f.ui->Shown.clear();
}
BENCHMARK(BM_EditPropagateAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The parts of the responses, to see where their time goes.
void BM_SaveOnly(benchmark::State& state) {
  Fixture& f = TheFixture();
  f.form->LoadFile(f.translation.string());
  for (auto _ : state) f.form->LanguageFile().SaveToFile(f.translation.string());
}
BENCHMARK(BM_SaveOnly)->Unit(benchmark::kMillisecond);


void BM_UpdateSectionsOnly(benchmark::State& state) {
  Fixture& f = TheFixture();
  f.form->LoadFile(f.translation.string());
  for (auto _ : state) f.form->UpdateSections();
}
BENCHMARK(BM_UpdateSectionsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_RepaintUserSection(benchmark::State& state) {
  Fixture& f = TheFixture();
  f.form->LoadFile(f.translation.string());
  f.ShowSection(0);
  for (auto _ : state) f.form->Grid->viewport()->repaint();
}
BENCHMARK(BM_RepaintUserSection)->Unit(benchmark::kMillisecond);

void BM_PropagateOnly(benchmark::State& state) {
  Fixture& f = TheFixture();
  f.form->LoadFile(f.translation.string());
  navo::TNavoLanguageItem& item = *f.form->LanguageFile().GetSection(0)->GetItem(0);
  int round = 0;
  for (auto _ : state) navo::PropagateTranslation(f.form->LanguageFile(), item, "x" + std::to_string(round++));
}
BENCHMARK(BM_PropagateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
