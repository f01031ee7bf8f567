// The model record: writing and reading the whole model, the preview head of a model
// file and the precision suited to the hull.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "foundation/versioned_file.h"
#include "geometry/numeric_tables.h"
#include "model/model_reading.h"
#include "model/stored_records.h"
#include "ship/legacy_block_tags.h"
#include "ship/ship.h"
#include "ship/ship_edit.h"
#include "ship/tank_list.h"
#include "foundation/snapshot_reading.h"
#include "platform/ui.h"

namespace navo {

namespace {

constexpr const char* kOldHeader = "BROVAtane";
constexpr const char* kHeader = "VANTRelia";
constexpr int32_t kReservedBytes = 72 + 40;

template <class List>
void WriteList(TNavoFileBuffer& Destination, const List& Items) {
  Destination.Add(Items.Count());
  for (int32_t i = 0; i < Items.Count(); ++i) Items.Get(i)->SaveBinary(Destination);
}

// A list of parts: written with their own SaveBinary, read back by ReadItems.
template <class List, class Read>
void TransferParts(TNavoFieldTransfer& t, const List& Items, Read ReadItems) {
  t.Custom([&](TNavoFileBuffer& d) { WriteList(d, Items); }, ReadItems);
}

}  // namespace

// ---- Writing ----

void TNavoShip::SaveBinary(TNavoFileBuffer& Destination, const TJPEGImage* Preview) {
  THourglass hourglass;
  WriteRecord(Destination, Preview);
  // Only a complete record marks the model as stored.
  SetFileChanged(false);
}

void TNavoShip::WriteCriticalPoints(TNavoFileBuffer& Destination) const {
  // Readers before tank connections existed get the other points only.
  const bool withConnections = FFileVersion >= fv330;
  int32_t n = 0;
  for (int32_t i = 0; i < FCriticalPoints.Count(); ++i)
    if (withConnections || FCriticalPoints[i]->FPointType != ctTankConnection) ++n;
  Destination.Add(n);
  for (int32_t i = 0; i < FCriticalPoints.Count(); ++i)
    if (withConnections || FCriticalPoints[i]->FPointType != ctTankConnection) FCriticalPoints[i]->SaveBinary(Destination);
}

void TNavoShip::WriteRecord(TNavoFileBuffer& Destination, const TJPEGImage* Preview) {
  FTankList->BuildForRecord();
  Destination.Add(std::string(FFileVersion < fv299 ? kOldHeader : kHeader));
  Destination.Add(FFileVersion);
  TNavoFieldTransfer t(Destination, trSave, FFileVersion);
  TransferRecord(t, Preview);
}

void TNavoShip::WriteSnapshot(TNavoFileBuffer& Destination) {
  // The newest version holds everything. An empty picture stands for the preview: no
  // screen grab, and the save-preview choice itself travels with the snapshot.
  const TNavoFileVersion version = FFileVersion;
  const TJPEGImage noPicture;
  FFileVersion = CurrentFileVersion;
  FWritingSnapshot = true;
  try {
    WriteRecord(Destination, &noPicture);
  } catch (...) {
    FFileVersion = version;
    FWritingSnapshot = false;
    throw;
  }
  FFileVersion = version;
  FWritingSnapshot = false;
}

// ---- Reading ----

void TNavoShip::ReadIntersections(TNavoFileBuffer& Source, TNavoOwnedList<TNavoIntersection>& List) {
  // Type, plane, built flag and curve count at the least.
  const int32_t n = LoadCount(Source, 4 + 16 + 1 + 4);
  for (int32_t i = 0; i < n && !Source.Error(); ++i) List.Add(std::make_unique<TNavoIntersection>(this))->LoadBinary(Source);
}

void TNavoShip::ReadCriticalPoints(TNavoFileBuffer& Source) {
  const int32_t n = LoadCount(Source, 20);
  for (int32_t i = 0; i < n && !Source.Error(); ++i) AddCriticalPoint()->LoadBinary(Source);
}

TNavoShip::ReadResult TNavoShip::ReadRecord(TNavoFileBuffer& Source) {
  // Groups and the like that the reader has to add get the same colours at every read.
  const TNavoRepeatableRandom repeatable;
  const std::string filename = FFilename;
  Clear();
  FFilename = filename;
  Source.Reset();
  if (Source.Compressed()) Source.Decompress();
  Source.Reset();
  std::string header;
  Source.Load(header);
  if (Source.Error()) return ReadResult::Damaged;
  if (header != kOldHeader && header != kHeader) return ReadResult::NotAModelFile;
  TNavoFileVersion version = fv100;
  Source.Load(version);
  if (Source.Error()) return ReadResult::Damaged;
  if (header == kOldHeader && version >= fv300) return ReadResult::NotAModelFile;
  if (!IsKnownVersion(version)) return ReadResult::LaterVersion;
  FFileVersion = version;
  Source.SetVersion(version);
  TNavoFieldTransfer t(Source, trLoad, version);
  TransferRecord(t, nullptr);
  if (version >= fv299) CheckWeightGroups();
  if (Source.Error()) return ReadResult::Damaged;
  if (version < fv351) FTankList->SortTanks();
  FTankList->RefreshConnections();
  return ReadResult::Ok;
}

// ---- The record's fields ----

void TNavoShip::TransferRecord(TNavoFieldTransfer& t, const TJPEGImage* Preview) {
  t.As<int32_t>(FPrecision, OrdinalUpTo<TNavoPrecisionType>(fpVeryHigh));
  TransferPart(t, *FVisibility);
  t.Custom([&](TNavoFileBuffer& d) { FProjectSettings->SaveBinary(d, Preview); },
           [&](TNavoFileBuffer& s) { FProjectSettings->LoadBinary(s, nullptr); });
  TransferPart(t, *FSurface);
  if (t.Loading()) FLoadicatorFile = false;
  t.Since(fv300, [&] {
    int32_t active = FActiveControlPoint != nullptr ? FSurface->IndexOfControlPoint(FActiveControlPoint) : -1;
    t.Field(active);
    // An index the hull does not have selects nothing.
    if (t.Loading()) SetActiveControlPoint(FSurface->GetControlPoint(active));
    t.Since(fv323, [&] {
      t.Since(fv428, [&] {
        // A saved file names the program that wrote it; the model keeps what its own file
        // said, and a snapshot carries that on.
        TNavoFileInformationRecord& record = FFileInformationRecord;
        TNavoFileInformationRecord written = FWritingSnapshot ? record : TNavoFileInformationRecord{true, ProgramVersionString()};
        TNavoFileInformationRecord& transferred = t.Saving() ? written : record;
        t.Field(transferred.FileInfoAvailable);
        if (transferred.FileInfoAvailable) t.Field(transferred.ProgramVersion);
      });
      TransferLoadicatorBlock(t);
    });
  });
  for (TNavoOwnedList<TNavoIntersection>* cuts : {&FStations, &FButtocks, &FWaterlines})
    TransferParts(t, *cuts, [&](TNavoFileBuffer& s) { ReadIntersections(s, *cuts); });
  if (t.Before(fv180)) return;
  TransferParts(t, FDiagonals, [&](TNavoFileBuffer& s) { ReadIntersections(s, FDiagonals); });
  if (t.Before(fv191)) return;
  TransferParts(t, FMarkers, [&](TNavoFileBuffer& s) {
    const int32_t markers = LoadCount(s, 4);
    for (int32_t i = 0; i < markers && !s.Error(); ++i) {
      auto marker = std::make_unique<TNavoMarker>(this);
      marker->LoadBinary(s);
      FEdit->Marker_Add(std::move(marker));
    }
  });
  if (t.Holds(fv210) && t.Before(fv313)) {
    uint8_t reserved[kReservedBytes] = {};
    t.Raw(reserved, kReservedBytes);
    if (t.Loading() && t.Buffer().Position() > t.Buffer().Count())
      throw TNavoModelReadError(GetUserString(2644));
  }
  if (t.Before(fv250)) return;
  TransferParts(t, FBackgroundImages, [&](TNavoFileBuffer& s) {
    // View, visibility, quality, origin, x scale, blending, flags, colours, tolerance, picture.
    const int32_t images = LoadCount(s, 4 + 1 + 4 + 8 + 4 + 4 + 1 + 4 + 4 + 12);
    for (int32_t i = 0; i < images && !s.Error(); ++i)
      FBackgroundImages.Add(std::make_unique<TNavoBackgroundImageData>(this))->LoadBinary(s);
  });
  TransferParts(t, FFlowLines, [&](TNavoFileBuffer& s) {
    // Start point, view, flags and point count at the least.
    const int32_t lines = LoadCount(s, 8 + 4 + 2 + 4);
    for (int32_t i = 0; i < lines && !s.Error(); ++i) AddFlowLine()->LoadBinary(s);
  });
  if (t.Before(fv299)) return;
  if (t.Loading()) FWeightGroups.Clear();
  // Critical points moved behind the tanks in 3.21.
  const auto criticalPoints = [&] {
    t.Custom([&](TNavoFileBuffer& d) { WriteCriticalPoints(d); }, [&](TNavoFileBuffer& s) { ReadCriticalPoints(s); });
  };
  if (t.Before(fv321)) criticalPoints();
  t.Since(fv314, [&] {
    TransferParts(t, FWeightGroups, [&](TNavoFileBuffer& s) {
      const int32_t groups = LoadCount(s, 9);
      for (int32_t i = 0; i < groups && !s.Error(); ++i) AddWeightGroup()->LoadBinary(s);
    });
  });
  t.Since(fv364, [&] {
    TransferParts(t, FCFDMeshes, [&](TNavoFileBuffer& s) {
      // Description, box, counts, colour and method at the least.
      const int32_t meshes = LoadCount(s, 4 + 16 + 8 + 4 + 4);
      for (int32_t i = 0; i < meshes && !s.Error(); ++i) AddCFDMesh()->LoadBinary(s);
    });
  });
  t.Since(fv347, [&] { TransferPart(t, *FFramework); });
  TransferPart(t, *FTankList);
  t.Since(fv321, criticalPoints);
  t.Since(fv310, [&] {
    TransferParts(t, FWindSilhouettes, [&](TNavoFileBuffer& s) {
      // Description, hull type, bilge keel area and item count at the least.
      const int32_t silhouettes = LoadCount(s, 4 + 4 + 4 + 4);
      for (int32_t i = 0; i < silhouettes && !s.Error(); ++i) AddWindSilhouette()->LoadBinary(s);
    });
  });
  // Earlier builds wrote a tag here before load cases had their block.
  if (t.Loading() && SkipLegacyBlockTag(t.Buffer(), "stand-in load cases"))
    FLoadCases->Clear();
  else
    TransferPart(t, *FLoadCases);
  if (t.Before(fv312)) return;
  TransferPart(t, *FResistanceModule);
  if (t.Before(fv321)) return;
  TransferPart(t, *FProbDamageStability);
  if (t.Before(fv362)) return;
  // Earlier builds wrote a tag here before the damage stability had its block.
  if (t.Loading() && SkipLegacyBlockTag(t.Buffer(), "stand-in damage stability"))
    FDamageStability->Clear();
  else
    TransferPart(t, *FDamageStability);
  t.Since(fv409, [&] {
    if (t.Loading() && SkipLegacyBlockTag(t.Buffer(), "stand-in oil outflow"))
      FProbOilOutflow->Clear();
    else
      TransferPart(t, *FProbOilOutflow);
  });
}

void TNavoShip::TransferLoadicatorBlock(TNavoFieldTransfer& t) {
  // The ports of the voyage have no place in the file but the loading-computer block. A
  // model that is no loading-computer file writes the block for them alone (its views
  // empty, no identification), and reading such a block gives back the ports and leaves
  // the model what it was; every reader of the layout reads it as it stands. A
  // loading-computer file with ports but neither drawings nor identification cannot be
  // told from it and reads as no loading-computer file.
  if (t.Saving()) {
    const bool portsOnly = !FLoadicatorFile && t.Holds(fv351) && FLoadicatorData->PortList().Count() > 0;
    bool present = FLoadicatorFile || portsOnly;
    t.Field(present);
    if (!present) return;
    if (portsOnly)
      FLoadicatorData->SavePortsOnly(t.Buffer());
    else
      FLoadicatorData->SaveBinary(t.Buffer());
    std::string identification = portsOnly ? std::string() : FLoadicatorIdentification;
    t.Since(fv350, [&] { t.AnsiString(identification); });
    return;
  }
  t.Field(FLoadicatorFile);
  if (!FLoadicatorFile) return;
  FLoadicatorData->LoadBinary(t.Buffer());
  t.Since(fv350, [&] { t.AnsiString(FLoadicatorIdentification); });
  if (FLoadicatorData->HoldsPortsOnly() && FLoadicatorIdentification.empty()) FLoadicatorFile = false;
}

void TNavoShip::FinishReading() {
  FSurface->SetDesiredSubdivisionLevel(static_cast<int32_t>(FPrecision) + 1);
  FSurface->Rebuild();
  FTankList->BuildCompartmentsStoredInError();
  // A tank filled full from the stored mesh stays full of the one built again below.
  FLoadCases->DecideTankFullness();
  // A stored tank a build now makes differently is built again at once, and the user
  // told: the load cases then change on opening, not at the first unrelated edit.
  if (const std::vector<std::string> rebuilt = FTankList->BuildAgainStoredCutsThatMoved(); !rebuilt.empty()) {
    std::string text = GetUserString(1675);
    for (const std::string& line : rebuilt) text += "\r\n" + line;
    FEdit->Notify(text, TNavoNoticeKind::Warning);
  }
  // The stored pictures show in the views of their type; one that cannot be decoded is
  // named, and its views keep what they had.
  for (int32_t i = 0; i < FBackgroundImages.Count(); ++i) {
    std::string message;
    if (!FBackgroundImages[i]->UpdateViews(message)) FEdit->Notify(message);
  }
  Fire(OnUpdateGeometryInfo, this);
}

TNavoShip::ReadResult TNavoShip::ReplaceByRecord(TNavoFileBuffer& Source, std::string& Reason) {
  THourglass hourglass;
  // Whatever a part's reader throws at a record it cannot take (the model's read error, a
  // number that is not finite, a compression or geometry error) refuses the record. It is
  // tried in a model of its own first, so that a refused one never touches this model:
  // unsaved work is never lost to a record that cannot be read.
  ReadResult result = ReadResult::Damaged;
  {
    TNavoShip trial(TPreferencesSource::Defaults);
    try {
      result = trial.ReadRecord(Source);
    } catch (const std::exception& error) {
      // A record that ran out reads zeros past its end: what they break is no reason.
      if (!Source.Error()) Reason = error.what();
      result = ReadResult::Damaged;
    }
  }
  if (result != ReadResult::Ok) return result;

  // The same bytes read the same way here; the model as it is stays at hand all the same.
  TNavoFileBuffer previous;
  WriteSnapshot(previous);
  const TNavoFileVersion previousVersion = FFileVersion;
  const bool previousChanged = FFileChanged;
  const int64_t previousState = FStateSerial;
  const bool previousFilenameSet = FFilenameSet;
  const bool previousStopAsking = FStopAskingForFileVersion;
  const TNavoEditMode previousEditMode = FEditMode;
  const TNavoFileInformationRecord previousInformation = FFileInformationRecord;

  // What the surface notes while it is read (a net repaired) is shown once the record is
  // accepted. Until then no one hears of a change.
  FSurface->Notices().Clear();
  TNavoNotifyEvent onFileChanged = std::move(OnFileChanged);
  OnFileChanged = nullptr;
  try {
    result = ReadRecord(Source);
  } catch (const std::exception& error) {
    if (!Source.Error()) Reason = error.what();
    result = ReadResult::Damaged;
  }
  if (result == ReadResult::Ok) {
    OnFileChanged = std::move(onFileChanged);
    FFileChanged = true;  // so that the next line fires
    SetFileChanged(false);
    FinishReading();
    return result;
  }

  // The previous model goes back, read as it was written.
  previous.Reset();
  try {
    const TNavoSnapshotReading snapshot;
    ReadRecord(previous);
  } catch (const std::exception&) {
    // Nothing is left to put back: the model keeps what was read of it.
  }
  FFileVersion = previousVersion;
  FFileChanged = previousChanged;
  FStateSerial = previousState;  // what the undo steps know the model's state by
  FFilenameSet = previousFilenameSet;
  FStopAskingForFileVersion = previousStopAsking;
  FEditMode = previousEditMode;
  FFileInformationRecord = previousInformation;
  FinishReading();
  FSurface->Notices().Clear();
  OnFileChanged = std::move(onFileChanged);
  return result;
}

void TNavoShip::NotifyReadNotices() {
  FEdit->Notify(FSurface->Notices());
  // What the load cases' reader put right (a tank item's negative content) is said too.
  FEdit->Notify(FLoadCases->Notices());
  FEdit->Notify(FProbOilOutflow->ReadNotices());
}

bool TNavoShip::LoadBinary(TNavoFileBuffer& Source) {
  std::string reason;
  const ReadResult result = ReplaceByRecord(Source, reason);
  switch (result) {
    case ReadResult::Ok:
      NotifyReadNotices();
      return true;
    case ReadResult::NotAModelFile:
      FEdit->Notify(Source.NamedRefusal(GetUserString(189)));
      break;
    case ReadResult::LaterVersion:
      FEdit->Notify(Source.NamedRefusal(GetUserString(113) + "\r\n" + GetUserString(188) + "."));
      break;
    case ReadResult::Damaged:
      // The reason names the field and its value where the reader said which.
      FEdit->Notify(Source.NamedRefusal(GetUserString(192) + "!" + (reason.empty() ? "" : "\r\n" + reason)));
      break;
  }
  return false;
}

bool TNavoShip::ReadSnapshot(TNavoFileBuffer& Source) {
  const TNavoSnapshotReading snapshot;
  std::string reason;
  ReadResult result = ReadResult::Damaged;
  try {
    result = ReplaceByRecord(Source, reason);
  } catch (const std::exception&) {
    // Whatever failed around the reading: the road back ends here, with the word below.
  }
  if (result == ReadResult::Ok) {
    NotifyReadNotices();
    return true;
  }
  FEdit->Notify(GetUserString(1063) + ".");
  return false;
}

bool TNavoShip::LoadStabilityCriteria() {
  const std::filesystem::path file = std::filesystem::path(FPreferences->CriteriaDirectory()) / "criteria.crt";
  std::error_code error;
  const TNavoCriteriaFileLoader& loader = CriteriaFileLoader();
  if (!loader || !std::filesystem::is_regular_file(file, error)) return false;
  const std::string message = loader(file.string());
  if (message.empty()) return true;
  FEdit->Notify(message);
  return false;
}

bool TNavoShip::LoadPreview(const std::string& Filename, TJPEGImage& Image) {
  TNavoFileBuffer source;
  try {
    source.LoadFromFile(Filename);
    if (source.Compressed()) source.Decompress();
  } catch (const std::exception&) {
    return false;
  }
  source.Reset();
  std::string header;
  source.Load(header);
  if (header != kOldHeader && header != kHeader) return false;
  TNavoFileVersion version = fv100;
  source.Load(version);
  if (source.Error() || !IsKnownVersion(version) || (header == kOldHeader && version >= fv300)) return false;
  FFileVersion = version;
  source.SetVersion(version);
  if (version < fv210) return true;
  try {
    FPrecision = LoadOrdinal<TNavoPrecisionType>(source, fpVeryHigh);
    FVisibility->LoadBinary(source);
    FProjectSettings->LoadBinary(source, &Image);
  } catch (const TNavoModelReadError&) {
    return false;
  }
  return !source.Error();
}

bool TNavoShip::SavePart(const std::vector<int32_t>& Faces, const std::string& FileName) {
  if (Faces.empty()) return false;
  const TNavoSubdivisionSurface& hull = *FSurface;
  std::filesystem::path target = FileName;
  target.replace_extension(".part");
  FPreferences->SetExportDirectory(target.parent_path().string() + "/");

  // Layers, points and edges of the faces, each once, in the order first met.
  std::vector<TNavoSubdivisionControlFace*> faces;
  for (int32_t f : Faces)
    if (TNavoSubdivisionControlFace* face = hull.GetControlFace(f)) faces.push_back(face);
  std::vector<const void*> layers, points, edges;
  const auto indexIn = [](std::vector<const void*>& List, const void* Item) {
    const auto it = std::find(List.begin(), List.end(), Item);
    if (it != List.end()) return static_cast<int32_t>(it - List.begin());
    List.push_back(Item);
    return static_cast<int32_t>(List.size() - 1);
  };
  for (const TNavoSubdivisionControlFace* face : faces) {
    indexIn(layers, face->Layer());
    const int32_t n = face->NumberOfpoints();
    for (int32_t i = 0; i < n; ++i) {
      indexIn(points, face->GetPoint(i));
      if (const TNavoSubdivisionEdge* edge = hull.EdgeExists(face->GetPoint(i), face->GetPoint((i + 1) % n)))
        indexIn(edges, edge);
    }
  }
  std::vector<const TNavoSubdivisionControlCurve*> curves;
  for (int32_t c = 0; c < hull.NumberOfControlCurves(); ++c) {
    const TNavoSubdivisionControlCurve* curve = hull.GetControlCurve(c);
    bool along = curve->NumberOfControlPoints() >= 2;
    for (int32_t i = 0; along && i + 1 < curve->NumberOfControlPoints(); ++i) {
      const TNavoSubdivisionEdge* edge = hull.EdgeExists(curve->GetControlPoint(i), curve->GetControlPoint(i + 1));
      along = edge != nullptr && std::find(edges.begin(), edges.end(), edge) != edges.end();
    }
    if (along) curves.push_back(curve);
  }
  const auto position = [](const std::vector<const void*>& List, const void* Item) {
    const auto it = std::find(List.begin(), List.end(), Item);
    return it == List.end() ? -1 : static_cast<int32_t>(it - List.begin());
  };

  TNavoFileBuffer destination;
  {
    THourglass hourglass;
    // A part file carries the exchange files' version, so every reader of them takes it.
    destination.SetVersion(kExchangeFileVersion);
    destination.Add(std::string("VANTRelia partfile"));
    destination.Add(kExchangeFileVersion);
    destination.Add(static_cast<int32_t>(FProjectSettings->ProjectUnits()));
    destination.Add(static_cast<int32_t>(layers.size()));
    for (const void* l : layers) static_cast<const TNavoSubdivisionLayer*>(l)->SaveBinary(destination);
    destination.Add(static_cast<int32_t>(points.size()));
    for (const void* p : points) static_cast<const TNavoSubdivisionControlPoint*>(p)->SaveBinary(destination);
    destination.Add(static_cast<int32_t>(edges.size()));
    for (const void* e : edges) {
      const auto* edge = static_cast<const TNavoSubdivisionEdge*>(e);
      destination.Add(position(points, edge->StartPoint()));
      destination.Add(position(points, edge->EndPoint()));
      destination.Add(edge->Crease());
    }
    destination.Add(static_cast<int32_t>(faces.size()));
    for (const TNavoSubdivisionControlFace* face : faces) {
      destination.Add(face->NumberOfpoints());
      for (int32_t i = 0; i < face->NumberOfpoints(); ++i) destination.Add(position(points, face->GetPoint(i)));
      destination.Add(position(layers, face->Layer()));
    }
    destination.Add(static_cast<int32_t>(curves.size()));
    for (const TNavoSubdivisionControlCurve* curve : curves) {
      destination.Add(curve->NumberOfControlPoints());
      for (int32_t i = 0; i < curve->NumberOfControlPoints(); ++i)
        destination.Add(position(points, curve->GetControlPoint(i)));
    }
    destination.Compress();
  }
  if (destination.SaveToFile(target)) return true;
  FEdit->Notify(destination.ErrorMessage());
  return false;
}

TNavoPrecisionType TNavoShip::OptimalPrecision() const {
  int64_t faces = 0;
  for (int32_t i = 0; i < FSurface->NumberOfLayers(); ++i)
    if (FSurface->GetLayer(i)->UseInHydrostatics()) faces += FSurface->GetLayer(i)->Count();
  TNavoPrecisionType result = fpLow;
  for (int32_t i = 0; i <= 3; ++i) {
    if (faces * 4 > 4000) break;
    faces *= 4;
    result = static_cast<TNavoPrecisionType>(i);
  }
  return result;
}

}  // namespace navo
