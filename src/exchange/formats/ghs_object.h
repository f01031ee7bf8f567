// GHS geometry files (*.gf): plain-text hull descriptions in feet of shapes (transverse
// sections), components (a shape placed at an attach point on a side), parts (named
// groups of components with a fluid and type) and critical points. The object holds
// what a file holds, in the file's units; it reads and writes itself, turns the
// displacement parts' sections into curves in model coordinates, reports and draws.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/notices.h"
#include "platform/value_types.h"

namespace navo {

class TNavoGHSObject;
class TNavoSpline;
class TNavoViewportInterface;

enum TSymmetryType : int32_t { ghsPort = 0, ghsCenter = 1, ghsStarboard = 2 };
enum TPartType : int32_t { ptDisplacement = 0, ptContainment = 1, ptWindage = 2 };

// A file's lines of one block, with the number of the block's first line in the file.
struct TNavoGHSBlock {
  std::vector<std::string> Lines;
  int32_t FirstLine = 1;
};

class TNavoGHSShape {
 public:
  explicit TNavoGHSShape(TNavoGHSObject* Owner);
  ~TNavoGHSShape();
  void Clear();
  // Throws std::runtime_error naming the file's line for a number that cannot be read.
  void Load(const TNavoGHSBlock& Block);
  // Sections without points or with more than 256 are left out, said in Notices.
  void Save(std::vector<std::string>& Strings, TNavoNotices& Notices) const;
  void Extents(const T3DCoordinate& Attach, T3DCoordinate& Min, T3DCoordinate& Max) const;

  const std::string& ShapeName() const { return FShapeName; }
  void SetShapeName(const std::string& Value);
  int32_t NumberOfSections() const { return static_cast<int32_t>(FSections.size()); }
  int32_t NumberOfPoints() const;
  TNavoSpline& Section(int32_t Index) const { return *FSections[static_cast<size_t>(Index)]; }
  TNavoSpline* AddSection();
  TNavoGHSObject* Owner() const { return FOwner; }
  std::array<float, 3> FShellThickness{};

 private:
  friend class TNavoGHSObject;
  TNavoGHSObject* FOwner;
  std::vector<std::unique_ptr<TNavoSpline>> FSections;
  std::string FShapeName;
};

class TNavoGHSComponent {
 public:
  explicit TNavoGHSComponent(TNavoGHSObject* Owner);
  void Clear();
  void Load(const TNavoGHSBlock& Block, TNavoNotices& Notices);
  void Save(std::vector<std::string>& Strings) const;

  // The stored name cut at 12 characters and at its first ".", with ".P", ".C" or ".S"
  // for the side, upper case, at most 14 characters.
  std::string ComponentName() const;
  void SetComponentName(const std::string& Value);
  // The name as the file gave it; a part names its components so (or normalised).
  const std::string& StoredName() const { return FComponentName; }
  const std::string& ShapeName() const { return FShapeName; }
  void SetShapeName(const std::string& Value) { FShapeName = Value.substr(0, 8); }
  float Effectiveness() const { return FEffectiveness; }
  void SetEffectiveness(float Value);
  // The shape of that name (any case), looked up once.
  TNavoGHSShape* Shape() const;
  TSymmetryType Side() const { return FSide; }
  void SetSide(TSymmetryType Value);
  T3DCoordinate AttachPoint;
  TNavoGHSObject* Owner() const { return FOwner; }

 private:
  friend class TNavoGHSObject;
  TNavoGHSObject* FOwner;
  std::string FComponentName, FShapeName;
  float FEffectiveness = 1.0f;
  TSymmetryType FSide = ghsCenter;
  mutable TNavoGHSShape* FShape = nullptr;
};

class TNavoGHSPart {
 public:
  explicit TNavoGHSPart(TNavoGHSObject* Owner);
  void Clear();
  void Load(const TNavoGHSBlock& Block, TNavoNotices& Notices);
  void Save(std::vector<std::string>& Strings) const;

  const std::string& PartName() const { return FPartName; }
  void SetPartName(const std::string& Value);
  const std::string& FluidName() const { return FFluidName; }
  void SetFluidName(const std::string& Value);
  const std::string& PartDescription() const { return FPartDescription; }
  void SetPartDescription(const std::string& Value);
  TPartType PartType = ptDisplacement;
  float SpecificGravity = 1.0f;
  T3DCoordinate ReferencePoint;
  std::vector<TNavoGHSComponent*> Components;  // the object's, referred to
  std::vector<T3DCoordinate> SoundingTube;
  TColor Color = 0;
  bool Visible = true;

 private:
  friend class TNavoGHSObject;
  TNavoGHSObject* FOwner;
  std::string FPartName, FFluidName, FPartDescription;
};

class TNavoGHSObject {
 public:
  struct TCriticalPoint {
    std::string Description;
    T3DCoordinate Point;
  };

  TNavoGHSObject();
  ~TNavoGHSObject();
  TNavoGHSObject(const TNavoGHSObject&) = delete;
  TNavoGHSObject& operator=(const TNavoGHSObject&) = delete;

  void Clear();
  // Reads FileName (extension ".Gf"). False, with the object as it was and the reason
  // (naming the line) in Message, for a file that cannot be opened or read; what was
  // left out of a file read is said in Notices.
  bool LoadFromFile(const std::string& FileName, std::string& Message, TNavoNotices& Notices);
  bool LoadFromText(const std::string& Text, std::string& Message, TNavoNotices& Notices);
  // The file's lines as the object holds them, in its own units.
  std::vector<std::string> SaveToStrings(TNavoNotices& Notices) const;
  // Writes the lines atomically under FileName with extension ".Gf"; false with the
  // reason in Message.
  bool SaveToFile(const std::string& FileName, std::string& Message, TNavoNotices& Notices) const;

  // File units to model coordinates: X = (origin − x) × 0.3048, Y and Z × 0.3048.
  T3DCoordinate ConvertCoordinate(const T3DCoordinate& P) const;
  // The displacement parts' sections in model coordinates, a copy per side (a centre
  // component gives both); appended to Dest, which owns them.
  void ExtractHullIntersections(std::vector<std::unique_ptr<TNavoSpline>>& Dest) const;
  // The distinct section positions of the displacement parts, in file units, ascending.
  std::vector<float> ExtractFrameTable() const;
  // The box of the components' sections and the critical points, file units, symmetric
  // in Y; (0,0,0)..(20,20,20) when there is nothing.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  // Every visible part's components as closed section polygons in its colour, sounding
  // tubes white, critical points as marked squares with their description.
  void DrawToViewport(TNavoViewportInterface& Viewport) const;
  // The parts' text report, one table row per section.
  std::vector<std::string> ExportData() const;
  // Writes ExportData atomically to FileName; false with the reason in Message.
  bool ExportData(const std::string& FileName, std::string& Message) const;

  TNavoGHSShape* AddShape();
  TNavoGHSComponent* AddComponent();
  TNavoGHSPart* AddPart();
  int32_t NumberOfShapes() const { return static_cast<int32_t>(FShapes.size()); }
  int32_t NumberOfComponents() const { return static_cast<int32_t>(FComponents.size()); }
  int32_t NumberOfparts() const { return static_cast<int32_t>(FParts.size()); }
  TNavoGHSShape* Shape(int32_t Index) const { return FShapes[static_cast<size_t>(Index)].get(); }
  TNavoGHSComponent* Component(int32_t Index) const { return FComponents[static_cast<size_t>(Index)].get(); }
  TNavoGHSPart* Part(int32_t Index) const { return FParts[static_cast<size_t>(Index)].get(); }
  TNavoGHSShape* FindShape(const std::string& Name) const;

  std::vector<std::string> Comments;
  std::string ProjectDescription = "GHS file";
  float Breadth = 0, Length = 0;
  T3DCoordinate Origin;
  std::string OL;
  std::vector<TCriticalPoint> CriticalPoints;

 private:
  std::vector<std::unique_ptr<TNavoGHSShape>> FShapes;
  std::vector<std::unique_ptr<TNavoGHSComponent>> FComponents;
  std::vector<std::unique_ptr<TNavoGHSPart>> FParts;
};

// Reads a number from the start of a GHS value (blanks around it allowed); throws
// std::runtime_error naming Line when it is none.
float GHSNumber(const std::string& Text, int32_t Line);
// Splits at commas, empty fields dropped, each trimmed.
std::vector<std::string> GHSFields(const std::string& Text);
// Numbers as GHS files hold them: at most Decimals decimals (trailing zeros dropped), or
// exactly Decimals; always with ".".
std::string GHSCompactText(long double Value, int32_t Decimals);
std::string GHSFixedText(long double Value, int32_t Decimals);
// X, Y and Z of the first three fields (Z 0 when missing); (0,0,0) for fewer than two.
T3DCoordinate GHSCoordinate(const std::string& Text, int32_t Line);

}  // namespace navo
