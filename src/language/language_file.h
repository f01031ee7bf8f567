// Language files: the translation of every text of the suite into one language.
// A file holds sections (one per form, plus "User" for the numbered run-time texts);
// a section holds items pairing an identifier with the English text and its translation.
// Texts are UTF-8 in memory; on disk they are Latin-1 (version 1) or UTF-16 (version 2).
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

class TFasterList;
class TNavoFileBuffer;
class TNavoLanguageFile;
class TNavoLanguageSection;

// Raised when a language file cannot be read or written; the text says which file and why.
class TNavoLanguageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest payload a language file may hold, decoded: far beyond any real one (a few
// megabytes), low enough that a hostile file cannot make the reader exhaust memory.
inline constexpr int32_t kMaxLanguagePayloadBytes = 64 << 20;

// The message for a failure to load filename, naming the file: damaged contents and
// running out of memory while reading say that the file is damaged; a file of a newer
// version says so instead.
std::string LanguageLoadFailureText(const std::string& filename, const std::exception& failure);

// The matching rule of every lookup: names are equal after folding ASCII a..z to A..Z.
// No other character is folded.
std::string FoldLanguageName(std::string_view name);
bool LanguageNamesMatch(std::string_view a, std::string_view b);

class TNavoLanguageItem {
 public:
  explicit TNavoLanguageItem(TNavoLanguageSection* owner) : FOwner(owner) {}
  TNavoLanguageItem(const TNavoLanguageItem&) = delete;
  TNavoLanguageItem& operator=(const TNavoLanguageItem&) = delete;

  TNavoLanguageSection* Owner() const { return FOwner; }
  const std::string& Identifier() const { return FIdentifier; }
  void SetIdentifier(std::string value) { FIdentifier = std::move(value); }
  const std::string& OriginalValue() const { return FOriginalValue; }
  void SetOriginalValue(std::string value) { FOriginalValue = std::move(value); }
  const std::string& TranslatedValue() const { return FTranslatedValue; }
  void SetTranslatedValue(std::string value) { FTranslatedValue = std::move(value); }
  bool Translated() const { return FTranslated; }
  void SetTranslated(bool value) { FTranslated = value; }
  // The owning file's version, which decides how the texts are stored.
  int32_t FileVersion() const;

  void Clear();
  // The item record in the owning file's version. LoadBinary throws TNavoLanguageError
  // when the record does not fit in what is left of source.
  void LoadBinary(TNavoFileBuffer& source);
  void SaveBinary(TNavoFileBuffer& destination) const;

 private:
  friend class TNavoLanguageSection;
  TNavoLanguageSection* FOwner;
  std::string FIdentifier;
  std::string FOriginalValue;
  std::string FTranslatedValue;
  bool FTranslated = false;
};

class TNavoLanguageSection {
 public:
  explicit TNavoLanguageSection(TNavoLanguageFile* owner) : FOwner(owner) {}
  TNavoLanguageSection(const TNavoLanguageSection&) = delete;
  TNavoLanguageSection& operator=(const TNavoLanguageSection&) = delete;

  TNavoLanguageFile* Owner() const { return FOwner; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(std::string value) { FTitle = std::move(value); }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  int32_t FileVersion() const;

  // The item at index, or null outside 0 .. Count - 1.
  TNavoLanguageItem* GetItem(int32_t index) const;
  TNavoLanguageItem* Items(int32_t index) const { return GetItem(index); }
  // Puts item at index (0 .. Count - 1) and hands the item that was there back to the
  // caller instead of releasing it. The new item's owner becomes this section. A null
  // item or an index out of range changes nothing (the argument comes back).
  std::unique_ptr<TNavoLanguageItem> SetItem(int32_t index, std::unique_ptr<TNavoLanguageItem> item);

  // Empty title, all items released.
  void Clear();
  // Updates the first item whose identifier matches (its identifier stays as it was),
  // else appends a new item. Returns the item written.
  TNavoLanguageItem* AddValue(const std::string& identifier, const std::string& originalValue,
                              const std::string& translatedValue, bool translated);
  // Releases every item whose identifier matches.
  void DeleteValue(std::string_view identifier);
  bool ValueExists(std::string_view identifier) const;
  // The first item whose identifier matches, or null.
  TNavoLanguageItem* FindItem(std::string_view identifier) const;

  // Clear, then the section record. Throws TNavoLanguageError when the record does not fit
  // in what is left of source; the section may then hold a part of it.
  void LoadBinary(TNavoFileBuffer& source);
  void SaveBinary(TNavoFileBuffer& destination) const;

 private:
  friend class TNavoLanguageFile;
  TNavoLanguageFile* FOwner;
  std::string FTitle;
  std::vector<std::unique_ptr<TNavoLanguageItem>> FItems;
};

class TNavoLanguageFile {
 public:
  TNavoLanguageFile() = default;
  TNavoLanguageFile(const TNavoLanguageFile&) = delete;
  TNavoLanguageFile& operator=(const TNavoLanguageFile&) = delete;
  ~TNavoLanguageFile();

  int32_t Count() const { return static_cast<int32_t>(FSections.size()); }
  // 1 for a new or cleared file, the stored version after loading, 2 after saving.
  int32_t FileVersion() const { return FFileVersion; }
  // The section at index, or null outside 0 .. Count - 1.
  TNavoLanguageSection* GetSection(int32_t index) const;
  TNavoLanguageSection* Sections(int32_t index) const { return GetSection(index); }

  // Version 1, all sections released.
  void Clear();

  // Reads a language file, compressed or not. The whole file is read into a new object
  // first, so on any failure this object keeps what it held and the error is raised:
  // TNavoLanguageError for a missing, unreadable, truncated or damaged file, whose text
  // names the file. A payload above kMaxLanguagePayloadBytes is refused before decoding.
  void LoadFromFile(const std::string& filename);
  // The same from a buffer already filled (by LoadFromFile or LoadFromStream of the buffer);
  // decompresses it when it is marked compressed. Position must be at the payload. The
  // error's text gives the reason only.
  void LoadFromBuffer(TNavoFileBuffer& source);

  // Writes version 2, compressed behind the marker, replacing the file atomically: on
  // failure TNavoLanguageError is raised and the file that was there is untouched.
  void SaveToFile(const std::string& filename);

  TNavoLanguageSection* FindSection(std::string_view sectionName) const;
  // Appends a section titled title; an empty title creates nothing and returns null.
  TNavoLanguageSection* NewSection(const std::string& title);
  // Releases the first section whose title matches.
  void DeleteSection(std::string_view sectionName);

  // The translated value of the first item with a matching identifier in the first
  // section (of those whose titles match) that has one. originalValue and translated
  // are set from that item, or to "" and false when there is none.
  std::string ReadValue(std::string_view section, std::string_view identifier, std::string& originalValue,
                        bool& translated) const;
  // AddValue on the first section whose title matches, or on a new one. With an empty
  // section name there is no section to write to, and nothing happens.
  void WriteValue(const std::string& section, const std::string& identifier, const std::string& originalValue,
                  const std::string& translatedValue, bool translated);

  // The items (TNavoLanguageItem*) whose translated value, or failing that original
  // value, contains searchStr (ASCII folded), in file order; null when none or searchStr
  // is empty. The list belongs to the caller; its entries stay owned by their sections.
  std::unique_ptr<TFasterList> Search(std::string_view searchStr) const;
  // In every item's translated value, looks only at the first occurrence of search
  // (ASCII folded unless caseSensitive) and replaces it by replacement. With wholeWord the
  // occurrence must follow a space or start the text, and be followed by one of " !,.?"
  // or end it; otherwise the item is left alone. Original values and Translated flags
  // are never changed. Returns the number of items changed; an empty search changes nothing.
  int32_t Replace(std::string_view search, std::string_view replacement, bool caseSensitive, bool wholeWord);

  // Exchanges the contents of two files, keeping each section's owner right.
  void Swap(TNavoLanguageFile& other) noexcept;

 private:
  void ReadPayload(TNavoFileBuffer& source);
  void WritePayload(TNavoFileBuffer& destination);

  std::vector<std::unique_ptr<TNavoLanguageSection>> FSections;
  int32_t FFileVersion = 1;
};

}  // namespace navo
