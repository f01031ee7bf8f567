// The models general cargo objects are drawn with, shared by every load case: one model
// of each built-in shape, then the imported ones. Objects refer to a model by pointer;
// files refer to it by its position here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/file_buffer.h"
#include "geometry/notices.h"
#include "loading/cargo/general_cargo_model.h"

namespace navo {

class TNavoGeneralCargoModelList {
 public:
  TNavoGeneralCargoModelList();
  ~TNavoGeneralCargoModelList();
  TNavoGeneralCargoModelList(const TNavoGeneralCargoModelList&) = delete;
  TNavoGeneralCargoModelList& operator=(const TNavoGeneralCargoModelList&) = delete;

  // Every model freed, then one model of each built-in shape, box first.
  void Clear();
  void CreateDefaults();
  int32_t Count() const { return static_cast<int32_t>(FModels.size()); }
  // Null outside the list.
  TNavoGeneralCargoModel* Get(int32_t Index) const;
  int32_t IndexOf(const TNavoGeneralCargoModel* Model) const;
  // The first model of that shape type, or null.
  TNavoGeneralCargoModel* OfType(TNavoGeneralCargoModelType Type) const;
  // A new imported (3D) model, appended; the model is marked changed.
  TNavoGeneralCargoModel* NewModel();
  TNavoGeneralCargoModel* Add(std::unique_ptr<TNavoGeneralCargoModel> Model);
  // Removes the model from the list and frees it.
  void Delete(TNavoGeneralCargoModel* Model);

  // Raised whenever a model changes (the model file is then changed).
  std::function<void()> OnChanged;
  // Counts the cargo objects over all load cases that use a model.
  std::function<int32_t(const TNavoGeneralCargoModel*)> OnReferenceCount;

  // The models' part of the load-case list's block: a count and each model. Stored
  // built-in shapes collapse onto the defaults; imported models follow in their stored
  // order. StoredOrder receives, per stored model, the model it became (for readers of
  // the objects that refer to them by position).
  void LoadBinary(TNavoFileBuffer& Source, TNavoNotices* Notices, std::vector<TNavoGeneralCargoModel*>* StoredOrder);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  friend class TNavoGeneralCargoModel;
  void Changed() const {
    if (OnChanged) OnChanged();
  }
  std::vector<std::unique_ptr<TNavoGeneralCargoModel>> FModels;
};

}  // namespace navo
