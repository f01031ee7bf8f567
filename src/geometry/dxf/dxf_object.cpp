/*
 * Keeps a drawing's layers and blocks in memory, finds or creates layers by name, and turns the
 * whole into DXF text. SaveToFile writes what Text returns, and Text sends tables, blocks and
 * entities through one TNavoDXFOutput before the closing EOF; WriteHeader is not part of that
 * path. Extents, Draw, ConvertObjectsToSplines and MergeLines loop over the layers, which own the
 * entities, and do not go through FBlocks themselves.
 */
#include "geometry/dxf/dxf_object.h"

#include <algorithm>
#include <span>

#include "foundation/atomic_file.h"
#include "foundation/user_string_format.h"
#include "geometry/curves/spline.h"
#include "geometry/dxf/dxf_list.h"
#include "geometry/dxf/dxf_output.h"
#include "geometry/dxf_text.h"
#include "platform/number_format.h"

namespace navo {

// DXFList is only remembered for Delete; constructing a drawing does not add it to the list.
TNavoDXFObject::TNavoDXFObject(const std::string& Name, TNavoDXFList* DXFList) : FDXFList(DXFList) {
  SetFileName(Name);
  Clear();
}

void TNavoDXFObject::SetFileName(const std::string& Value) {
  std::filesystem::path path(Value.empty() ? "Noname" : Value);
  // ".DXF" stays as written: on a case-sensitive file system it names another file.
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // "plan.DXF" stays, "plan" becomes "plan.dxf", and "site.v2" becomes "site.dxf", since whatever
  // follows the last dot counts as the extension.
  if (extension != ".dxf") path.replace_extension(".dxf");
  FFileName = path.string();
}

int32_t TNavoDXFObject::NumberOfEntities() const {
  int32_t count = 0;
  for (const auto& layer : FLayers) count += layer->Count();
  return count;
}

void TNavoDXFObject::Clear() {
  // Blocks can point to a layer (see WriteBlocks), so they are released before the layers.
  FBlocks.clear();
  while (!FLayers.empty()) FLayers.pop_back();
  FColorByLayer = true;
}

void TNavoDXFObject::Delete() {
  // When the list holds this drawing, the call destroys it; neither this method nor its caller may
  // touch the object afterwards.
  if (FDXFList != nullptr) FDXFList->Delete(this);
}

TNavoDXFLayer* TNavoDXFObject::AddLayer(std::unique_ptr<TNavoDXFLayer> Layer) {
  FLayers.push_back(std::move(Layer));
  return FLayers.back().get();
}

void TNavoDXFObject::DeleteLayer(const TNavoDXFLayer* Layer) {
  auto it = std::find_if(FLayers.begin(), FLayers.end(), [&](const auto& l) { return l.get() == Layer; });
  if (it != FLayers.end()) FLayers.erase(it);
}

TNavoDXFLayer* TNavoDXFObject::GetLayer(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfLayers()) return nullptr;
  return FLayers[static_cast<size_t>(Index)].get();
}

TNavoDXFLayer* TNavoDXFObject::FindLayer(const std::string& Name) {
  const auto upper = [](std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
  };
  // The trial layer runs Name through SetName, so the search compares names as they are stored:
  // "Wall 1" becomes "Wall_1" and finds an existing "WALL_1". If nothing matches, this same layer
  // is added.
  auto layer = std::make_unique<TNavoDXFLayer>(Name);
  const std::string wanted = upper(layer->Name());
  for (const auto& existing : FLayers)
    if (upper(existing->Name()) == wanted) return existing.get();
  return AddLayer(std::move(layer));
}

TNavoDXFLayer* TNavoDXFObject::Layer(const std::string& Text, TColor Color) {
  const std::string name = KeepAlphanumeric(Text);
  for (const auto& layer : FLayers)
    if (layer->Name() == name) return layer.get();
  TNavoDXFLayer* layer = AddLayer(std::make_unique<TNavoDXFLayer>(name));
  // Color applies to a new layer only; one found above keeps its own. The match above is also
  // case-sensitive, unlike the one in FindLayer.
  layer->SetColor(Color);
  return layer;
}

// ---- Writing ----

void TNavoDXFObject::WriteHeader(TNavoDXFOutput& F) const {
  T3DCoordinate min, max;
  Extents(min, max);
  F.Group(0, "SECTION");
  F.Group(2, "HEADER");
  F.Group(9, "$EXTMIN");
  F.Group(10, FormatGeneral(min.X, 15));
  F.Group(20, FormatGeneral(min.Y, 15));
  F.Group(30, FormatGeneral(min.Z, 15));
  F.Group(9, "$EXTMAX");
  F.Group(10, FormatGeneral(max.X, 15));
  F.Group(20, FormatGeneral(max.Y, 15));
  F.Group(30, FormatGeneral(max.Z, 15));
  F.Group(0, "ENDSEC");
}

void TNavoDXFObject::WriteTables(TNavoDXFOutput& F) const {
  F.Group(0, "SECTION");
  F.Group(2, "TABLES");
  F.Group(0, "TABLE");
  F.Group(2, "LAYER");
  for (const auto& layer : FLayers) {
    if (layer->Count() == 0) continue;
    // Black is 255 in the drawing's palette but white there in the standard index; 7
    // shows black on white paper and white on a dark screen, as the kernel's table does.
    const int32_t index = layer->ColorIndex() == kDXFPaletteSize ? 7 : layer->ColorIndex();
    F.Group(0, "LAYER");
    F.Group(2, layer->Name());
    F.Group(70, 0);
    // The sign carries the on/off state: a layer of colour 3 that is switched off is written as
    // −3.
    F.Group(62, layer->Off() ? -index : index);
    F.Group(6, "CONTINUOUS");
  }
  F.Group(0, "ENDTAB");
  F.Group(0, "ENDSEC");
}

void TNavoDXFObject::WriteBlocks(TNavoDXFOutput& F) const {
  if (FBlocks.empty()) return;
  F.Group(0, "SECTION");
  F.Group(2, "BLOCKS");
  for (const auto& block : FBlocks) block->SaveToDXF(F, block->Layer() != nullptr ? block->Layer()->Name() : "0");
  F.Group(0, "ENDSEC");
}

void TNavoDXFObject::WriteEntities(TNavoDXFOutput& F) const {
  F.Group(0, "SECTION");
  F.Group(2, "ENTITIES");
  for (const auto& layer : FLayers) layer->SaveToDXF(F);
  F.Group(0, "ENDSEC");
}

std::string TNavoDXFObject::Text(bool Save2D) const {
  TNavoDXFOutput output(Save2D);
  WriteTables(output);
  WriteBlocks(output);
  WriteEntities(output);
  output.Group(0, "EOF");
  return output.Text();
}

bool TNavoDXFObject::SaveToFile(bool Save2D, std::string* ErrorMessage) const {
  // The full text is built before the file is written, so writing gets one finished buffer.
  const std::string text = Text(Save2D);
  std::string reason;
  if (WriteFileAtomically(FFileName,
                          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                          &reason))
    return true;
  if (ErrorMessage != nullptr)
    *ErrorMessage = reason.empty() ? FormatUserString(5969, {FFileName}) : FormatUserString(5970, {FFileName, reason});
  return false;
}

// ---- Geometry ----

void TNavoDXFObject::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  // The box starts inverted so that the first point sets both corners. Without any point it stays
  // inverted, which TNavoDXFList::Extents recognises by min.X > max.X.
  Min = {1e8f, 1e8f, 1e8f};
  Max = {-1e8f, -1e8f, -1e8f};
  for (const auto& layer : FLayers) layer->Extents(Min, Max);
}

void TNavoDXFObject::Draw(TNavoViewportInterface* Viewport) const {
  if (Viewport == nullptr) return;
  for (const auto& layer : FLayers) layer->Draw(*Viewport);
}

void TNavoDXFObject::ConvertObjectsToSplines(TNavoDXFSplines& Destination) const {
  for (const auto& layer : FLayers)
    for (const auto& entity : layer->FEntities) entity->ConvertToSpline(Destination);
}

void TNavoDXFObject::MergeLines() {
  // Pieces are joined within one layer, never across two. Merged entities are replaced by new
  // polylines, so entity pointers obtained earlier may no longer be valid.
  for (const auto& layer : FLayers) layer->MergeLines();
}

}  // namespace navo
