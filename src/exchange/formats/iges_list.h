// One IGES file in memory, in the fixed 80-column ASCII form: written entity by entity
// (B-spline curves 126, B-spline surfaces 128, colour definitions 314) and saved with
// its start, global and terminate sections; or read whole into those entities.
//
// Reading takes a file from outside: it never shows anything, and refuses a file (no
// entities) that is empty, compressed or binary, has a record of an unknown section,
// no global or terminate section, or a global section it cannot read. Entities it
// cannot hold soundly are refused one by one. What it refused or set right is in the
// notices.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/formats/iges_entities.h"
#include "geometry/notices.h"
#include "geometry/units.h"
#include "platform/value_types.h"

namespace navo {

class TNavoNURBCurve;
class TNavoNURBSurface;

enum class TNavoIGESLoadStatus { Loaded, Missing, Unreadable, Refused };

// The global parameters the reader keeps (counted from 1 as in the standard).
struct TNavoIGESGlobal {
  std::vector<std::string> Fields;  // Fields[0] is parameter 1; strings without "nH"
  // Parameter N as text; empty when the file has fewer.
  std::string Field(size_t N) const { return N >= 1 && N <= Fields.size() ? Fields[N - 1] : std::string(); }
};

class TNavoIGESList {
 public:
  // A file larger than this is taken for something else.
  static constexpr uintmax_t kMaxFileSize = uintmax_t{1} << 30;

  TNavoIGESList() { Clear(); }
  TNavoIGESList(const TNavoIGESList&) = delete;
  TNavoIGESList& operator=(const TNavoIGESList&) = delete;

  // Empties the sections and entities; the delimiters become "," and ";", the texts
  // empty; the units stay.
  void Clear();

  char ParameterDelimiter() const { return FParameterDelimiter; }
  char RecordDelimiter() const { return FRecordDelimiter; }
  TNavoUnitType IGESUnits() const { return FIGESunits; }
  void SetIGESUnits(TNavoUnitType Value) { FIGESunits = Value; }
  // Texts of the global section, each cut to 80 characters.
  const std::string& SystemID() const { return FSystemID; }
  void SetSystemID(const std::string& Value) { FSystemID = Value.substr(0, 80); }
  const std::string& FileCreatedBy() const { return FFileCreatedBy; }
  void SetFileCreatedBy(const std::string& Value) { FFileCreatedBy = Value.substr(0, 80); }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  // The date and time written in G18 and G25 (YYYYMMDD.HHNNSS); empty: the local time at
  // the save.
  std::string TimeStamp;

  // ---- Writing ----
  // The curve (rebuilt when unbuilt) as entity 126 with IGES colour ColorIndex.
  void Add_Entity_126(TNavoNURBCurve& Curve, int32_t ColorIndex);
  // The surface as entity 128; ColorIndex a colour number or the result of Add_Entity_314.
  void Add_Entity_128(TNavoNURBSurface& Surface, int32_t ColorIndex);
  // A colour definition; the negated sequence number of its directory entry.
  int32_t Add_Entity_314(TColor Color);
  // The whole file, every record ending in CR LF.
  std::string FileText();
  // Writes FileText to Filename with its extension made ".igs", atomically. False, with
  // the reason in Message, when it could not be written.
  bool SaveToFile(const std::string& Filename, std::string& Message);
  int32_t NumberOfSurfaces() const { return FNumberOfSurfaces; }
  int32_t NumberOfCurves() const { return FNumberOfCurves; }
  float MaxCoordinate() const { return FMaxCoordinate; }

  // ---- Reading ----
  TNavoIGESLoadStatus LoadFromFile(const std::string& Filename, TNavoNotices& Notices);
  // The file's bytes read as LoadFromFile reads them.
  TNavoIGESLoadStatus LoadFromText(std::string_view Text, TNavoNotices& Notices);
  const TNavoIGESGlobal& Global() const { return FGlobal; }
  // Metres (or feet, for imperial To) per unit of the file: G14 (G15 when G14 is 3)
  // divided by G13. An unknown unit gives 1 and a warning.
  double UnitScale(TNavoUnitType To, TNavoNotices& Notices) const;

  int32_t Count() const { return static_cast<int32_t>(FEntities.size()); }
  TNavoIGESEntity* Entity(int32_t Index) const { return FEntities.at(static_cast<size_t>(Index)).get(); }
  // The colour definition whose directory index is DirectoryIndex; null when none.
  const TNavoIgesEntity_314* ColorDefinition(int32_t DirectoryIndex) const;

  const std::vector<std::string>& StartSection() const { return FStartSection; }
  const std::vector<std::string>& GlobalSection() const { return FGlobalSection; }
  const std::vector<std::string>& DirectorySection() const { return FDirectorySection; }
  const std::vector<std::string>& ParameterSection() const { return FParameterSection; }
  const std::vector<std::string>& TerminateSection() const { return FTerminateSection; }

 private:
  // Appends an entity's directory entry and parameter lines.
  void AddEntity(int32_t EntityNumber, int32_t ColorNumber, std::string Parameters);
  void RaiseMaxCoordinate(const T3DCoordinate& P);
  void BuildGlobalSection();
  // The steps of reading.
  bool SplitRecords(std::string_view Text, TNavoNotices& Notices);
  bool ReadGlobalSection(TNavoNotices& Notices);
  void ReadEntities(TNavoNotices& Notices);
  void ReadEntries(TNavoNotices& FileNotices, size_t& Dropped);
  static constexpr size_t kMaxEntityNotices = 50;

  std::vector<std::string> FStartSection, FGlobalSection, FDirectorySection, FParameterSection, FTerminateSection;
  int32_t FNumberOfSurfaces = 0;
  int32_t FNumberOfCurves = 0;
  char FParameterDelimiter = ',';
  char FRecordDelimiter = ';';
  TNavoUnitType FIGESunits = fuMetric_M;
  float FMaxCoordinate = 0.0f;
  std::string FSystemID, FFileCreatedBy, FFileName;
  TNavoIGESGlobal FGlobal;
  std::vector<std::unique_ptr<TNavoIGESEntity>> FEntities;
};

}  // namespace navo
