#include "loading/arrangement_guards.h"

#include "loading/load_case.h"
#include "loading/load_case_list.h"

namespace navo {

TNavoHeldSolveEvent::TNavoHeldSolveEvent(TNavoLoadCase* Case) : FCase(Case) {
  if (FCase->Owner() == nullptr) return;
  FEvent = std::move(FCase->Owner()->OnSolveLoadcase);
  FCase->Owner()->OnSolveLoadcase = nullptr;
}

TNavoHeldSolveEvent::~TNavoHeldSolveEvent() {
  TNavoLoadCaseList* list = FCase->Owner();
  if (list == nullptr) return;
  list->OnSolveLoadcase = std::move(FEvent);
  if (list->OnSolveLoadcase) list->OnSolveLoadcase(FCase, true);
}

}  // namespace navo
