/*
 * Owns the models and hands out bare pointers to them. Each model sits in its own allocation, so a
 * pointer survives growth of the list and ends only with Delete, Clear or LoadBinary. The list
 * starts with the built-in shapes, and loading merges stored ones into these, which shifts
 * positions; StoredOrder carries the link from old position to model. NewModel, Add and Delete
 * raise Changed, but Clear and LoadBinary do not.
 */
#include "loading/cargo/general_cargo_model_list.h"

#include <algorithm>

#include "foundation/owned_list.h"
#include "geometry/mesh/poly_mesh.h"
#include "model/model_reading.h"

namespace navo {

TNavoGeneralCargoModelList::TNavoGeneralCargoModelList() { CreateDefaults(); }

TNavoGeneralCargoModelList::~TNavoGeneralCargoModelList() = default;

void TNavoGeneralCargoModelList::Clear() {
  FModels.clear();
  CreateDefaults();
}

// Adds only the types that are missing, so it can be called on a filled list. The loop starts at
// gcBox and so passes over gc3DModel, which has no default.
void TNavoGeneralCargoModelList::CreateDefaults() {
  for (int32_t type = gcBox; type <= kLastGeneralCargoModelType; ++type) {
    if (OfType(static_cast<TNavoGeneralCargoModelType>(type)) != nullptr) continue;
    auto model = std::make_unique<TNavoGeneralCargoModel>(this, static_cast<TNavoGeneralCargoModelType>(type));
    model->BuildDefaultShape();
    FModels.push_back(std::move(model));
  }
}

TNavoGeneralCargoModel* TNavoGeneralCargoModelList::Get(int32_t Index) const {
  return OwnedAt(FModels, Index);
}

int32_t TNavoGeneralCargoModelList::IndexOf(const TNavoGeneralCargoModel* Model) const {
  return OwnedIndexOf(FModels, Model);
}

TNavoGeneralCargoModel* TNavoGeneralCargoModelList::OfType(TNavoGeneralCargoModelType Type) const {
  for (const auto& m : FModels)
    if (m->ShapeType() == Type) return m.get();
  return nullptr;
}

TNavoGeneralCargoModel* TNavoGeneralCargoModelList::NewModel() {
  FModels.push_back(std::make_unique<TNavoGeneralCargoModel>(this, gc3DModel));
  Changed();
  return FModels.back().get();
}

// The model must have been constructed with this list as its owner: Add does not set it, and the
// model's later changes are reported to the owner it was given.
TNavoGeneralCargoModel* TNavoGeneralCargoModelList::Add(std::unique_ptr<TNavoGeneralCargoModel> Model) {
  FModels.push_back(std::move(Model));
  Changed();
  return FModels.back().get();
}

// Cargo objects keep bare pointers, so none may still use the model. A model that is not in the
// list is left alone and raises no change.
void TNavoGeneralCargoModelList::Delete(TNavoGeneralCargoModel* Model) {
  const int32_t at = OwnedIndexOf(FModels, Model);
  if (at < 0) return;
  FModels.erase(FModels.begin() + at);
  Changed();
}

void TNavoGeneralCargoModelList::LoadBinary(TNavoFileBuffer& Source, TNavoNotices* Notices,
                                            std::vector<TNavoGeneralCargoModel*>* StoredOrder) {
  // Puts the defaults in place first, so that OfType below finds one for each stored built-in
  // shape.
  Clear();
  // A stored model takes at least its type and an empty description.
  const int32_t n = LoadCount(Source, 8);
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    auto model = std::make_unique<TNavoGeneralCargoModel>(this, gc3DModel);
    model->LoadBinary(Source, Notices);
    TNavoGeneralCargoModel* kept = model->DefaultShape() ? OfType(model->ShapeType()) : nullptr;
    // A stored built-in shape collapses onto the default of its type, which takes over
    // the description the user gave it.
    if (kept != nullptr) kept->FDescription = model->FDescription;
    if (kept == nullptr) {
      FModels.push_back(std::move(model));
      kept = FModels.back().get();
    }
    // One entry per stored model, merged or not, keeps the indices in step with the file. Stored
    // as box, import, cylinder, the import has position 1 in the file but position 7 in the list,
    // behind the seven defaults, and StoredOrder[1] still points to it.
    if (StoredOrder != nullptr) StoredOrder->push_back(kept);
  }
}

void TNavoGeneralCargoModelList::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(Count());
  for (const auto& m : FModels) m->SaveBinary(Destination);
}

}  // namespace navo
