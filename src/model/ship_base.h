// The common base of the objects a ship model stores in its lists and the user can pick,
// select and transform: the back reference to the model, the owning list and the
// selection list of its kind, the wave hooks, and inert defaults for the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/value_types.h"
#include "platform/screen_types.h"

namespace navo {

class TNavoModelOwner;
class TNavoShipBase;
class TNavoFileBuffer;
class TNavoModelViewport;

// Point transformation applied while drawing.
using TOnModelRequestTransformation = std::function<T3DCoordinate(const T3DCoordinate&)>;
// Wave hooks: displacement of a point; widening of a box; shifting a triangle.
using TOnModelWaveTransformation = std::function<T3DCoordinate(const T3DCoordinate&)>;
using TOnModelWaveExtents = std::function<void(T3DCoordinate& Min, T3DCoordinate& Max)>;
using TOnModelWaveTransformTriangle = std::function<void(T3DCoordinate& P1, T3DCoordinate& P2, T3DCoordinate& P3)>;

// What an object needs of a hydrostatics calculation to be deformed by its wave.
class TNavoWaveSource {
 public:
  virtual ~TNavoWaveSource() = default;
  virtual bool WaveEnabled() const = 0;
  virtual void TransformWaveExtents(T3DCoordinate& Min, T3DCoordinate& Max) = 0;
  virtual T3DCoordinate TransformWaveVector(const T3DCoordinate& P) = 0;
  virtual void TransformWaveTriangle(T3DCoordinate& P1, T3DCoordinate& P2, T3DCoordinate& P3) = 0;
};

// A model list that owns its objects, in the order the user sees them.
class TNavoShipObjectList {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Null outside 0 .. Count − 1.
  TNavoShipBase* Get(int32_t Index) const;
  TNavoShipBase* Add(std::unique_ptr<TNavoShipBase> Item);
  // Index is clamped to 0 .. Count.
  void Insert(int32_t Index, std::unique_ptr<TNavoShipBase> Item);
  // Linear search by identity; −1 when absent.
  int32_t IndexOf(const TNavoShipBase* Item) const;
  // Takes the object out of the list; null outside the range.
  std::unique_ptr<TNavoShipBase> Extract(int32_t Index);
  // Releases every object.
  void Clear();

 private:
  std::vector<std::unique_ptr<TNavoShipBase>> FItems;
};

template <class T>
class TNavoOwnedList : public TNavoShipObjectList {
 public:
  T* operator[](int32_t Index) const { return static_cast<T*>(Get(Index)); }
  T* Add(std::unique_ptr<T> Item) { return static_cast<T*>(TNavoShipObjectList::Add(std::move(Item))); }
};

// The selected objects of one kind, kept in creation order so that membership tests are
// logarithmic and the order is the same on every run. Refers only; never releases.
class TNavoSelectionList {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TNavoShipBase* Get(int32_t Index) const;
  // −1 when absent.
  int32_t IndexOf(const TNavoShipBase* Item) const;
  // Inserts in order when absent; false when already present.
  bool Add(TNavoShipBase* Item);
  bool Remove(const TNavoShipBase* Item);
  void Delete(int32_t Index);
  void Clear() { FItems.clear(); }

 private:
  std::vector<TNavoShipBase*> FItems;
};

class TNavoShipBase {
 public:
  explicit TNavoShipBase(TNavoModelOwner* Owner);
  virtual ~TNavoShipBase();
  TNavoShipBase(const TNavoShipBase&) = delete;
  TNavoShipBase& operator=(const TNavoShipBase&) = delete;

  TNavoModelOwner* Owner() const { return FOwner; }
  // Creation order of all model objects of this run.
  uint64_t Serial() const { return FSerial; }

  virtual TColor GetColor() const;
  virtual TNavoSelectionList* GetSelectionList() const { return nullptr; }
  virtual TNavoShipObjectList* GetStoragelist() const { return nullptr; }
  virtual int32_t GetStorageIndex() const;
  virtual void SetColor(TColor Value) {}
  virtual void Assign(const TNavoShipBase& Org) {}
  virtual void Clear() {}
  // Leaves the selection, then the owning list, which releases the object: the caller
  // must not use it afterwards. An object in no owning list stays with its holder.
  virtual void Delete();
  virtual void Draw(TNavoModelViewport& Viewport) {}
  virtual int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoModelViewport& Viewport) const { return 1000000; }
  virtual void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {}
  virtual bool InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial) const {
    return false;
  }
  virtual void LoadBinary(TNavoFileBuffer& Source) {}
  virtual void Move(int32_t NewIndex);
  virtual void Rotate(float SinX, float CosX, float SinY, float CosY, float SinZ, float CosZ) {}
  virtual void SaveBinary(TNavoFileBuffer& Destination) const {}
  virtual void Scale(const T3DCoordinate& ScaleVector) {}
  virtual void Translate(const T3DCoordinate& Translation) {}

  TColor Color() const { return GetColor(); }
  bool GetSelected() const;
  bool Selected() const { return GetSelected(); }
  void SetSelected(bool Value);
  int32_t StorageIndex() const { return GetStorageIndex(); }
  bool GetUseWave() const;
  bool UseWave() const { return GetUseWave(); }
  void SetWaveData(TNavoWaveSource* Hydrostatics);
  bool InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial,
                             const T3DPlane& Plane) const {
    return false;
  }

  TOnModelRequestTransformation OnRequestTransformation;
  TOnModelWaveTransformation OnWaveTransformation;
  TOnModelWaveExtents OnWaveExtents;
  TOnModelWaveTransformTriangle OnWaveTransformTriangle;

 protected:
  // Marks the owner's file changed after an edit of the object.
  void Changed();

 private:
  TNavoModelOwner* FOwner;
  uint64_t FSerial;
};

}  // namespace navo
