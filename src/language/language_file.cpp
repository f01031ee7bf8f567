#include "language/language_file.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "foundation/compression.h"
#include "foundation/faster_list.h"
#include "foundation/file_buffer.h"
#include "foundation/text_encoding.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// The version the suite writes, stored as its negation in front of the section count.
constexpr int32_t kWrittenVersion = 2;
// Smallest records on disk: an empty title and a count; three empty texts and a flag.
constexpr int64_t kMinSectionBytes = 4 + 4;
constexpr int64_t kMinItemBytes = 3 * 4 + 1;
// The user string that names the section count in a refusal.
constexpr int32_t kSectionCount = 6025;

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

std::u16string FoldUtf16(std::u16string text) {
  for (char16_t& c : text) c = FoldAscii(c);
  return text;
}

bool ContainsFolded(std::string_view text, std::string_view foldedNeedle) {
  auto equal = [](char a, char b) { return FoldAscii(a) == b; };
  return std::search(text.begin(), text.end(), foldedNeedle.begin(), foldedNeedle.end(), equal) != text.end();
}

// Why a file could not be read; LoadFromFile adds the file's name.
std::string DamagedText(const std::string& reason) { return FormatUserString(6013, {reason}); }
[[noreturn]] void Damaged(const std::string& reason) { throw TNavoLanguageError(DamagedText(reason)); }

[[noreturn]] void PayloadTooLarge(int64_t size) {
  Damaged(FormatUserString(6014, {std::to_string(size), std::to_string(kMaxLanguagePayloadBytes >> 20)}));
}

// The payload's size is checked before anything is decoded or allocated for it.
void CheckPayloadSize(const TNavoFileBuffer& source) {
  if (!source.Compressed()) {
    if (source.Count() > kMaxLanguagePayloadBytes) PayloadTooLarge(source.Count());
    return;
  }
  const std::optional<int32_t> declared = DeclaredDecodedSize(source.ValidBytes());
  if (declared && *declared > kMaxLanguagePayloadBytes) PayloadTooLarge(*declared);
}

// Coded data take at most a little more room than the data they decode to; a larger
// file is refused before it is read.
constexpr uintmax_t kMaxLanguageFileBytes = uintmax_t{kMaxLanguagePayloadBytes} + kMaxLanguagePayloadBytes / 8;

// In the readers below, what is the user string that names the field being read
// ("section count"); its text is looked up only for a refusal.
int32_t ReadInteger(TNavoFileBuffer& source, int32_t what) {
  int32_t value = 0;
  source.Load(value);
  if (source.Error()) Damaged(FormatUserString(6015, {GetUserString(what)}));
  return value;
}

// A count of records of at least minBytes each must fit in what is left, so that a
// damaged count never makes the reader allocate more than the file can hold.
int32_t CheckedCount(const TNavoFileBuffer& source, int32_t count, int32_t what, int64_t minBytes) {
  if (count < 0) Damaged(FormatUserString(6016, {GetUserString(what), std::to_string(count)}));
  if (count > int64_t{source.BytesLeft()} / minBytes) {
    Damaged(FormatUserString(6017, {GetUserString(what), std::to_string(count)}));
  }
  return count;
}

int32_t ReadCount(TNavoFileBuffer& source, int32_t what, int64_t minBytes) {
  return CheckedCount(source, ReadInteger(source, what), what, minBytes);
}

// The stored length of the next text, checked before the buffer reads it.
int32_t PeekTextLength(const TNavoFileBuffer& source, int32_t what) {
  if (int64_t{source.BytesLeft()} < 4) Damaged(FormatUserString(6018, {GetUserString(what)}));
  const uint8_t* bytes = source.Data().data() + source.Position();
  const uint32_t raw = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                       (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  const int32_t length = static_cast<int32_t>(raw);
  if (length < 0) Damaged(FormatUserString(6019, {GetUserString(what)}));
  if (length > int64_t{source.BytesLeft()} - 4) Damaged(FormatUserString(6018, {GetUserString(what)}));
  return length;
}

// One byte per character (a plain string) or UTF-16 (a WideString, from version 2 on).
// A WideString of an odd byte count takes its whole units; the stray last byte is skipped.
std::string ReadText(TNavoFileBuffer& source, bool wide, int32_t what) {
  PeekTextLength(source, what);
  std::string text;
  if (wide) {
    source.LoadWideString(text);
  } else {
    source.Load(text);
  }
  if (source.Error()) Damaged(FormatUserString(6018, {GetUserString(what)}));
  return text;
}

void WriteText(TNavoFileBuffer& destination, bool wide, const std::string& text) {
  if (wide) {
    destination.AddWideString(text);
  } else {
    destination.Add(text);
  }
}

template <class T>
T* ItemAt(const std::vector<std::unique_ptr<T>>& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// The Replace rule for whole words: a space or the start before the occurrence, and one
// of " !,.?" or the end after it.
bool IsWholeWord(const std::u16string& text, size_t position, size_t length) {
  const bool startOk = position == 0 || text[position - 1] == u' ';
  if (!startOk) return false;
  const size_t after = position + length;
  if (after >= text.size()) return true;
  const char16_t next = text[after];
  return next == u' ' || next == u'!' || next == u',' || next == u'.' || next == u'?';
}

}  // namespace

std::string FoldLanguageName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldAscii(c);
  return folded;
}

bool LanguageNamesMatch(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// ---- TNavoLanguageItem ----

int32_t TNavoLanguageItem::FileVersion() const { return FOwner ? FOwner->FileVersion() : 1; }

void TNavoLanguageItem::Clear() {
  FIdentifier.clear();
  FOriginalValue.clear();
  FTranslatedValue.clear();
  FTranslated = false;
}

void TNavoLanguageItem::LoadBinary(TNavoFileBuffer& source) {
  const bool wide = FileVersion() >= 2;
  FIdentifier = ReadText(source, wide, 6020);
  FOriginalValue = ReadText(source, wide, 6021);
  FTranslatedValue = ReadText(source, wide, 6022);
  source.Load(FTranslated);
  if (source.Error()) Damaged(GetUserString(6026));
}

void TNavoLanguageItem::SaveBinary(TNavoFileBuffer& destination) const {
  const bool wide = FileVersion() >= 2;
  WriteText(destination, wide, FIdentifier);
  WriteText(destination, wide, FOriginalValue);
  WriteText(destination, wide, FTranslatedValue);
  destination.Add(FTranslated);
}

// ---- TNavoLanguageSection ----

int32_t TNavoLanguageSection::FileVersion() const { return FOwner ? FOwner->FileVersion() : 1; }

TNavoLanguageItem* TNavoLanguageSection::GetItem(int32_t index) const { return ItemAt(FItems, index); }

std::unique_ptr<TNavoLanguageItem> TNavoLanguageSection::SetItem(int32_t index,
                                                                 std::unique_ptr<TNavoLanguageItem> item) {
  // A section never holds an empty slot: every reader and writer relies on that.
  if (!item || index < 0 || index >= Count()) return item;
  item->FOwner = this;
  std::swap(FItems[static_cast<size_t>(index)], item);
  return item;
}

void TNavoLanguageSection::Clear() {
  FTitle.clear();
  FItems.clear();
}

TNavoLanguageItem* TNavoLanguageSection::FindItem(std::string_view identifier) const {
  for (const auto& item : FItems) {
    if (LanguageNamesMatch(item->FIdentifier, identifier)) return item.get();
  }
  return nullptr;
}

TNavoLanguageItem* TNavoLanguageSection::AddValue(const std::string& identifier, const std::string& originalValue,
                                                  const std::string& translatedValue, bool translated) {
  TNavoLanguageItem* item = FindItem(identifier);
  if (!item) {
    FItems.push_back(std::make_unique<TNavoLanguageItem>(this));
    item = FItems.back().get();
    item->FIdentifier = identifier;
  }
  item->FOriginalValue = originalValue;
  item->FTranslatedValue = translatedValue;
  item->FTranslated = translated;
  return item;
}

void TNavoLanguageSection::DeleteValue(std::string_view identifier) {
  std::erase_if(FItems, [&](const std::unique_ptr<TNavoLanguageItem>& item) {
    return LanguageNamesMatch(item->FIdentifier, identifier);
  });
}

bool TNavoLanguageSection::ValueExists(std::string_view identifier) const { return FindItem(identifier) != nullptr; }

void TNavoLanguageSection::LoadBinary(TNavoFileBuffer& source) {
  Clear();
  FTitle = ReadText(source, false, 6023);
  const int32_t count = ReadCount(source, 6024, kMinItemBytes);
  FItems.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    FItems.push_back(std::make_unique<TNavoLanguageItem>(this));
    FItems.back()->LoadBinary(source);
  }
}

void TNavoLanguageSection::SaveBinary(TNavoFileBuffer& destination) const {
  // Titles are form class names and "User": one byte per character in every version.
  destination.Add(FTitle);
  destination.Add(Count());
  for (const auto& item : FItems) item->SaveBinary(destination);
}

// ---- TNavoLanguageFile ----

TNavoLanguageFile::~TNavoLanguageFile() = default;

TNavoLanguageSection* TNavoLanguageFile::GetSection(int32_t index) const { return ItemAt(FSections, index); }

void TNavoLanguageFile::Clear() {
  FFileVersion = 1;
  FSections.clear();
}

void TNavoLanguageFile::Swap(TNavoLanguageFile& other) noexcept {
  std::swap(FSections, other.FSections);
  std::swap(FFileVersion, other.FFileVersion);
  for (auto& section : FSections) section->FOwner = this;
  for (auto& section : other.FSections) section->FOwner = &other;
}

namespace {

std::string LoadFailureText(const std::string& filename, const std::string& reason) {
  return FormatUserString(6027, {GetUserString(192), filename, reason});
}

std::string Megabytes(int64_t bytes) {
  return FormatUserString(6028, {std::to_string((bytes + (1 << 20) - 1) >> 20)});
}

std::string TooLargeToSaveText(const std::string& filename, int64_t bytes, int64_t limit) {
  return FormatUserString(6029, {filename, Megabytes(bytes), Megabytes(limit)});
}

}  // namespace

std::string LanguageLoadFailureText(const std::string& filename, const std::exception& failure) {
  if (dynamic_cast<const TNavoLanguageError*>(&failure)) return LoadFailureText(filename, failure.what());
  if (dynamic_cast<const std::bad_alloc*>(&failure) || dynamic_cast<const std::length_error*>(&failure)) {
    // No real language file comes near the memory of the machine.
    return LoadFailureText(filename, DamagedText(GetUserString(6030)));
  }
  return LoadFailureText(filename, DamagedText(failure.what()));
}

void TNavoLanguageFile::LoadFromFile(const std::string& filename) {
  std::error_code sizeError;
  const uintmax_t fileSize = std::filesystem::file_size(filename, sizeError);
  if (!sizeError && fileSize > kMaxLanguageFileBytes) {
    const std::string reason = FormatUserString(6031, {std::to_string(fileSize)});
    throw TNavoLanguageError(LoadFailureText(filename, DamagedText(reason)));
  }
  TNavoFileBuffer buffer;
  try {
    buffer.LoadFromFile(filename);
  } catch (const TNavoInOutError& error) {
    throw TNavoLanguageError(error.what());  // it names the file and the reason
  } catch (const std::exception& error) {
    throw TNavoLanguageError(LanguageLoadFailureText(filename, error));
  }
  try {
    LoadFromBuffer(buffer);
  } catch (const std::exception& error) {
    throw TNavoLanguageError(LanguageLoadFailureText(filename, error));
  }
}

// A half-read file is never taken as loaded: the payload goes into a new object that
// replaces the contents only when all of it was read.
void TNavoLanguageFile::LoadFromBuffer(TNavoFileBuffer& source) {
  CheckPayloadSize(source);
  try {
    if (source.Compressed()) source.Decompress();
  } catch (const TNavoCompressionError& error) {
    Damaged(error.what());
  }
  TNavoLanguageFile fresh;
  fresh.ReadPayload(source);
  Swap(fresh);
}

void TNavoLanguageFile::ReadPayload(TNavoFileBuffer& source) {
  Clear();
  // Version 1 starts with the section count; later versions with −version first.
  int32_t count = ReadInteger(source, kSectionCount);
  if (count < 0) {
    if (count < -kWrittenVersion) {
      Damaged(FormatUserString(6032, {std::to_string(-static_cast<int64_t>(count))}));
    }
    FFileVersion = -count;
    count = ReadInteger(source, kSectionCount);
  }
  CheckedCount(source, count, kSectionCount, kMinSectionBytes);
  FSections.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    FSections.push_back(std::make_unique<TNavoLanguageSection>(this));
    FSections.back()->LoadBinary(source);
  }
}

void TNavoLanguageFile::WritePayload(TNavoFileBuffer& destination) {
  FFileVersion = kWrittenVersion;
  destination.Add(-kWrittenVersion);
  destination.Add(Count());
  for (const auto& section : FSections) section->SaveBinary(destination);
}

void TNavoLanguageFile::SaveToFile(const std::string& filename) {
  TNavoFileBuffer buffer;
  const int32_t version = FFileVersion;
  WritePayload(buffer);
  // Only what LoadFromFile takes back is written; the file that was there stays.
  if (buffer.Count() > kMaxLanguagePayloadBytes) {
    FFileVersion = version;
    throw TNavoLanguageError(TooLargeToSaveText(filename, buffer.Count(), kMaxLanguagePayloadBytes));
  }
  buffer.Compress();
  if (buffer.Count() > static_cast<int64_t>(kMaxLanguageFileBytes)) {
    FFileVersion = version;
    throw TNavoLanguageError(TooLargeToSaveText(filename, buffer.Count(), static_cast<int64_t>(kMaxLanguageFileBytes)));
  }
  if (!buffer.SaveToFile(filename)) {
    const std::string reason =
        buffer.ErrorMessage().empty() ? FormatUserString(6033, {filename}) : buffer.ErrorMessage();
    throw TNavoLanguageError(reason);
  }
}

TNavoLanguageSection* TNavoLanguageFile::FindSection(std::string_view sectionName) const {
  for (const auto& section : FSections) {
    if (LanguageNamesMatch(section->FTitle, sectionName)) return section.get();
  }
  return nullptr;
}

TNavoLanguageSection* TNavoLanguageFile::NewSection(const std::string& title) {
  if (title.empty()) return nullptr;
  FSections.push_back(std::make_unique<TNavoLanguageSection>(this));
  FSections.back()->FTitle = title;
  return FSections.back().get();
}

void TNavoLanguageFile::DeleteSection(std::string_view sectionName) {
  for (auto it = FSections.begin(); it != FSections.end(); ++it) {
    if (LanguageNamesMatch((*it)->FTitle, sectionName)) {
      FSections.erase(it);
      return;
    }
  }
}

std::string TNavoLanguageFile::ReadValue(std::string_view section, std::string_view identifier,
                                         std::string& originalValue, bool& translated) const {
  originalValue.clear();
  translated = false;
  for (const auto& candidate : FSections) {
    if (!LanguageNamesMatch(candidate->FTitle, section)) continue;
    const TNavoLanguageItem* item = candidate->FindItem(identifier);
    if (!item) continue;
    originalValue = item->OriginalValue();
    translated = item->Translated();
    return item->TranslatedValue();
  }
  return {};
}

void TNavoLanguageFile::WriteValue(const std::string& section, const std::string& identifier,
                                   const std::string& originalValue, const std::string& translatedValue,
                                   bool translated) {
  // An empty name makes no section, so there is nowhere to write.
  if (section.empty()) return;
  TNavoLanguageSection* target = FindSection(section);
  if (!target) target = NewSection(section);
  target->AddValue(identifier, originalValue, translatedValue, translated);
}

std::unique_ptr<TFasterList> TNavoLanguageFile::Search(std::string_view searchStr) const {
  if (searchStr.empty()) return nullptr;
  const std::string needle = FoldLanguageName(searchStr);
  auto result = std::make_unique<TFasterList>();
  for (const auto& section : FSections) {
    for (const auto& item : section->FItems) {
      if (ContainsFolded(item->TranslatedValue(), needle) || ContainsFolded(item->OriginalValue(), needle)) {
        result->Add(item.get());
      }
    }
  }
  if (result->Count() == 0) return nullptr;
  return result;
}

// Works in UTF-16 code units, as the suite counts characters, so that positions and
// lengths mean what they always meant.
int32_t TNavoLanguageFile::Replace(std::string_view search, std::string_view replacement, bool caseSensitive,
                                   bool wholeWord) {
  if (search.empty()) return 0;
  std::u16string needle = Utf8ToUtf16(search);
  if (!caseSensitive) needle = FoldUtf16(std::move(needle));
  const std::u16string insert = Utf8ToUtf16(replacement);
  int32_t changed = 0;
  for (const auto& section : FSections) {
    for (const auto& item : section->FItems) {
      std::u16string text = Utf8ToUtf16(item->TranslatedValue());
      const size_t position = (caseSensitive ? text : FoldUtf16(text)).find(needle);
      if (position == std::u16string::npos) continue;
      if (wholeWord && !IsWholeWord(text, position, needle.size())) continue;
      text.replace(position, needle.size(), insert);
      item->SetTranslatedValue(Utf16ToUtf8(text));
      ++changed;
    }
  }
  return changed;
}

}  // namespace navo
