// The library of criteria sets: a forest of sections (regulations and folders of them),
// the built-in sets and the user's own, kept in criteria files (".crt"). One list,
// GlobalCriteriaList, is the library the suite's commands take their sets from.
//
// Reading never half-changes the list: a file is read into a new forest and takes the
// list's place only when all of it was read; a file that cannot be read throws
// TNavoCriteriaFileError with the message to show, and the list stays as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "stability/criteria_record.h"
#include "stability/criterion_section.h"

namespace navo {

class TNavoModelOwner;

// The newest version a criteria file is written in; a file above it is refused.
inline constexpr TNavoFileVersion kNewestCriteriaFileVersion = fv438;

class TNavoCriteriaList {
 public:
  // The criteria editor: shows the list, lets the user change it and, in select mode,
  // copies the chosen set into SelectedItem (making it when null). True when accepted.
  using TEditor = std::function<bool(TNavoModelOwner* Navoship, TNavoCriteriaList& List,
                                     std::unique_ptr<TNavoCriterionSection>& SelectedItem, bool SelectItem)>;

  TNavoCriteriaList();
  ~TNavoCriteriaList();
  TNavoCriteriaList(const TNavoCriteriaList&) = delete;
  TNavoCriteriaList& operator=(const TNavoCriteriaList&) = delete;

  void Clear();
  // Clears the list and builds the built-in library: the intact stability folders with
  // their locked regulation sets, then the empty damage stability folder.
  void CreateAllCriteria();
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TNavoCriterionbase* Items(int32_t Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  bool Changed() const { return FChanged; }
  void SetChanged(bool Value) { FChanged = Value; }
  // The built-in library as made: read from no file and not changed since, so it can be
  // made again (in another language) without losing anything.
  bool IsBuiltInAsMade() const { return FFilename.empty() && !FChanged; }
  // The last file's name with ".crt", or "criteria.crt" before any.
  std::string Filename() const;
  TNavoFileVersion Version() const { return FVersion; }
  // Stores the version and gives it to every item, recursively.
  void SetVersion(TNavoFileVersion Value);

  // Appends Item to Parent's children, or to the top level when Parent is null.
  TNavoCriterionbase* Add(TNavoCriterionbase* Parent, std::unique_ptr<TNavoCriterionbase> Item);
  // A new section owned by the list, appended to Parent or to the top level.
  TNavoCriterionSection* NewSection(TNavoCriterionbase* Parent);
  // Takes a top-level item out of the list and releases it.
  void Delete(TNavoCriterionbase* Item);
  // Takes a top-level item out of the list and hands it to the caller; null when it is
  // not a top-level item.
  std::unique_ptr<TNavoCriterionbase> Extract(TNavoCriterionbase* Item);
  // The first section, depth first, whose identifier equals Criterion's; null when none.
  TNavoCriterionSection* CriterionExists(const TNavoCriterionSection* Criterion) const;

  // Runs the installed editor on the list. Cancelled, or in select mode, the list is put
  // back as it was before (all its sets, its version, file name and changed flag); in
  // select mode the chosen set survives in SelectedItem. False without an editor.
  bool Edit(TNavoModelOwner* Navoship, bool SelectItem, std::unique_ptr<TNavoCriterionSection>& SelectedItem);
  static void SetEditor(TEditor Editor);

  // The list body: version byte, count and the top-level records; compressed.
  void SaveBinary(TNavoFileBuffer& Destination);
  // Throws TNavoCriteriaFileError (the list unchanged) for a body it cannot read.
  void LoadBinary(TNavoFileBuffer& Source);
  // Saves atomically with the extension ".crt"; false (with the buffer's message in
  // Message) when the file could not be written, leaving the file that was there.
  bool SaveToFile(const std::filesystem::path& FileName, std::string* Message = nullptr);
  // Throws TNavoCriteriaFileError (the list unchanged) for a file that is missing or
  // cannot be read.
  void LoadFromFile(const std::filesystem::path& FileName);

 private:
  void WriteBody(TNavoFileBuffer& Destination, TNavoFileVersion Version);

  std::vector<std::unique_ptr<TNavoCriterionbase>> FItems;
  TNavoFileVersion FVersion = kNewestCriteriaFileVersion;
  std::string FFilename;
  bool FChanged = false;
};

// The damaged-condition set of the probabilistic damage stability (not in the library).
std::unique_ptr<TNavoCriterionSection> CreateSolasHarmonizedCargoSection(TNavoCriteriaList* Owner);

// The library of the running program, made and filled with the built-in sets on first
// use (at start-up, by the programs that use criteria).
TNavoCriteriaList& GlobalCriteriaList();

}  // namespace navo
