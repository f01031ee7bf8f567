// The binary buffer through which the suite writes and reads its own files and undo
// snapshots: a growable byte array with a count of valid bytes and a read position.
// Writers (Add...) append little-endian values at Count; readers (Load...) take them from
// Position on. A read past the end never throws: the output keeps its preset value,
// Error is set and ErrorMessage holds user string 192 + "!" ("Error reading from file!").
// The buffer never shows anything: a command or window that reads a file for the user
// shows that message where the user is to hear of it.
//
// Text: the program's UTF-8 strings are converted at this boundary. A "string" stores
// its UTF-16 length and the low byte of each code unit; an AnsiString stores Latin-1
// bytes; a WideString stores UTF-16LE code units.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <source_location>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/file_versions.h"
#include "foundation/jpeg_image.h"
#include "platform/value_types.h"

namespace navo {

// A file that cannot be opened or read.
class TNavoInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The 5 bytes "/#$&/" at the start of a file whose data is compressed.
inline constexpr char kCompressionMarker[] = "/#$&/";
inline constexpr int32_t kCompressionMarkerLength = 5;

class TNavoFileBuffer {
 public:
  TNavoFileBuffer();
  virtual ~TNavoFileBuffer();
  TNavoFileBuffer(const TNavoFileBuffer&) = delete;
  TNavoFileBuffer& operator=(const TNavoFileBuffer&) = delete;

  int32_t Capacity() const { return FCapacity; }
  // Resizes the array to value bytes (value >= Count); new bytes are 0xFF.
  void SetCapacity(int32_t value);
  bool Compressed() const { return FCompressed; }
  void SetCompressed(bool value) { FCompressed = value; }
  int32_t Count() const { return FCount; }
  // The caller keeps 0 <= value <= Capacity.
  void SetCount(int32_t value) { FCount = value; }
  // "$" and 8 upper-case hexadecimal digits of the checksum of the valid bytes.
  std::string CRCCheck() const;
  // The whole array (Capacity bytes); the first Count are valid.
  const TNavoByteArray& Data() const { return FData; }
  std::span<const uint8_t> ValidBytes() const { return {FData.data(), static_cast<size_t>(FCount)}; }
  // A read ran past the end (or a JPEG record was damaged), or a save failed.
  bool Error() const { return FError; }
  // Why the last save failed (with the file's name), or user string 192 + "!" once a
  // read ran past the end; empty otherwise, also for the failures that readers report
  // themselves (a damaged picture record, a raw block). Clear and Reset empty it.
  const std::string& ErrorMessage() const { return FErrorMessage; }
  // The file whose contents the buffer holds, from LoadFromFile; empty once the buffer is
  // cleared or filled from memory. Readers name it when they refuse what they read.
  const std::filesystem::path& FileName() const { return FFileName; }
  // A reader's refusal Text, after the file's name on a line of its own when the buffer
  // holds a file's contents: the user learns which file was refused.
  std::string NamedRefusal(const std::string& Text) const;
  // A failed read leaves it at Count + 1 (Count + 2 for a WideString), which for the
  // largest Count is beyond what an Integer holds: positions are 64-bit.
  int64_t Position() const { return FPosition; }
  // Bytes still to be read; 0 once a read has run past the end. Readers bound counts
  // taken from a file by it before they allocate.
  int32_t BytesLeft() const { return FPosition >= FCount ? 0 : static_cast<int32_t>(FCount - FPosition); }
  TNavoFileVersion Version() const { return FVersion; }
  void SetVersion(TNavoFileVersion value) { FVersion = value; }

  // ---- Writers: each appends at Count ----
  // string: UTF-16 length, then the low byte of each code unit.
  virtual void Add(const std::string& text);
  void Add(const char* text) { Add(std::string(text)); }
  // AnsiString: byte count, then the Latin-1 bytes ('?' for characters beyond U+00FF).
  void AddAnsiString(const std::string& text);
  // WideString: byte count 2n, then n UTF-16LE code units.
  void AddWideString(const std::string& text);
  void Add(bool booleanValue);
  void Add(uint8_t byteValue);
  // Writer: the function that writes the number, for TraceSingleWriters.
  void Add(float floatValue, std::source_location Writer = std::source_location::current());
  void AddDateTime(TDateTime dateTime);
  // Integer; also the writer of TColor.
  void Add(int32_t integerValue);
  void Add(int64_t integer64);
  void Add(uint16_t wordValue);
  // One byte, the ordinal; also sets Version to the value written.
  void Add(TNavoFileVersion version);
  void Add(const T2DCoordinate& coordinate, std::source_location Writer = std::source_location::current());
  void Add(const T3DCoordinate& coordinate, std::source_location Writer = std::source_location::current());
  void Add(const T3DPlane& plane, std::source_location Writer = std::source_location::current());
  // Raw block of size bytes.
  void Add(const void* source, int32_t size);
  void Add(std::span<const uint8_t> bytes);
  // Width, height, byte count n and the n bytes of the JPEG file.
  void Add(const TJPEGImage& jpegImage);
  // Integer n, then entries 0 .. n − 1 of data (n <= data.size()).
  void Add(int32_t n, const TFloatArray& data, std::source_location Writer = std::source_location::current());
  void Add(const TNavoTransformationMatrix& matrix, std::source_location Writer = std::source_location::current());
  // A double would silently pick a writer of another width: name the type instead
  // (AddDateTime, or a float for a Single).
  void Add(double) = delete;
  void Add(long double) = delete;

  // While Positions is given, each Single read (alone, in a point, a plane or a list)
  // adds where it starts: how a test finds every stored number of a record. nullptr
  // (the default) stops it.
  void TraceSingles(std::vector<int64_t>* Positions) { FSingleTrace = Positions; }
  // While Writers is given, every function of this thread that writes a Single into any
  // buffer (alone, in a point, a plane, a list or a matrix) adds its name as the compiler
  // gives it ("void navo::TNavoWeightItem::SaveBinary(...) const"): how a test names
  // the kinds of record a file holds numbers of, from the writers themselves. nullptr
  // (the default) stops it.
  static void TraceSingleWriters(std::set<std::string>* Writers);
  static void NoteSingleWriter(const std::source_location& Writer);
  // While Writers is given, every Single written into any buffer of this thread without
  // its record saying what it is (a Field of a Single, an Add of the record's own) adds
  // "function:line" of its writer: how a test finds a number that no whole-model change
  // would know.
  static void TraceUnsaidSingles(std::set<std::string>* Writers);
  // While one lives on this thread, the Singles written are said: a field list's Number,
  // Point, Bounds, Sides or Numbers writes them.
  class TSaying {
   public:
    TSaying();
    ~TSaying();
    TSaying(const TSaying&) = delete;
    TSaying& operator=(const TSaying&) = delete;
  };
  // While Readers is given, every function of this thread that reads a field from any
  // buffer adds its name as the compiler gives it: how a test names the kinds of record a
  // file held, from the readers themselves.
  static void TraceReaders(std::set<std::string>* Readers);
  // Reader reads a group of its record's fields through the reads of its parts: heard as
  // a reader of its own.
  static void NoteGroupReader(const std::source_location& Reader);

  // ---- Readers: each reads at Position into output ----
  // A stored length that is negative or larger than the bytes left fails before anything
  // is allocated.
  virtual void Load(std::string& output, std::source_location Reader = std::source_location::current());
  void LoadAnsiString(std::string& output, std::source_location Reader = std::source_location::current());
  void LoadWideString(std::string& output, std::source_location Reader = std::source_location::current());
  void Load(int32_t& output, std::source_location Reader = std::source_location::current());
  void Load(int64_t& output, std::source_location Reader = std::source_location::current());
  void Load(uint16_t& output, std::source_location Reader = std::source_location::current());
  // Does not change Version; the caller decides what to do with the value read.
  void Load(TNavoFileVersion& output, std::source_location Reader = std::source_location::current());
  void Load(bool& output, std::source_location Reader = std::source_location::current());
  void Load(uint8_t& output, std::source_location Reader = std::source_location::current());
  void Load(float& output, std::source_location Reader = std::source_location::current());
  void LoadDateTime(TDateTime& output, std::source_location Reader = std::source_location::current());
  void LoadColor(TColor& output, std::source_location Reader = std::source_location::current());
  void Load(T2DCoordinate& output, std::source_location Reader = std::source_location::current());
  void Load(T3DCoordinate& output, std::source_location Reader = std::source_location::current());
  void Load(T3DPlane& output, std::source_location Reader = std::source_location::current());
  // A damaged record (size past the end, not a JPEG file) sets Error quietly and
  // consumes nothing; the image keeps its contents.
  void Load(TJPEGImage& jpegImage, std::source_location Reader = std::source_location::current());
  // Raw block of size bytes into dest; silent on failure.
  void Load(void* dest, int32_t size, std::source_location Reader = std::source_location::current());
  // Integer n, then n Singles into data (resized to n). A count that is negative or
  // larger than the bytes left fails like a read past the end, with n = 0 and data empty.
  void Load(int32_t& n, TFloatArray& data, std::source_location Reader = std::source_location::current());
  // Silent: fewer than 64 bytes left changes nothing.
  void Load(TNavoTransformationMatrix& matrix, std::source_location Reader = std::source_location::current());
  // The size bytes at Position into dest, Position unchanged: false, dest untouched, when
  // fewer are left. A look ahead is a read of the record its Reader reads.
  bool Peek(void* dest, int32_t size, std::source_location Reader = std::source_location::current()) const;

  // ---- Whole-buffer operations ----
  // Error and Compressed off, ErrorMessage empty; capacity, Count and Position 0. Version stays.
  void Clear();
  // Rewind before reading: Position 0, Error off, ErrorMessage empty.
  void Reset();
  // Reads a whole file; the marker sets Compressed and is dropped. Throws TNavoInOutError
  // for a file that cannot be opened or read, or that is no regular file (a folder, FIFO
  // or device, refused before it is opened), leaving the buffer as it was.
  void LoadFromFile(const std::filesystem::path& filename);
  // Saves the marker (when Compressed) and the Count data bytes atomically. Never throws;
  // on failure sets Error and ErrorMessage, returns false and leaves any previous file
  // byte for byte.
  bool SaveToFile(const std::filesystem::path& filename);
  // Copies bytes (a whole memory stream) into the buffer, then RemoveCompressionStr.
  void LoadFromStream(std::span<const uint8_t> stream);
  // When the valid bytes begin with the marker: drops it, sets Compressed, Position 0.
  void RemoveCompressionStr();
  // Replace the valid bytes by their compressed form and back. Decompress throws
  // TNavoCompressionError for a damaged stream and leaves the buffer as it was.
  void Compress();
  void Decompress();
  bool SameContents(const TNavoFileBuffer& compare) const;

 private:
  void Grow(int64_t size);
  void Append(const void* source, int32_t size);
  bool HasBytes(int64_t size) const;
  void Take(void* dest, int32_t size);
  bool Fetch(void* dest, int32_t size);
  // Count + beyondEnd, computed without overflow.
  int64_t PositionBeyondEnd(int32_t beyondEnd) const { return int64_t{FCount} + beyondEnd; }
  void ReadFailed(int32_t beyondEnd);
  bool LoadStringBytes(std::string& bytes, int32_t unitSize, int32_t failBeyondEnd);
  void ReplaceData(TNavoByteArray data);

  int32_t FCapacity = 0;
  int32_t FCount = 0;
  int64_t FPosition = 0;
  std::vector<int64_t>* FSingleTrace = nullptr;
  void NoteSingles(int32_t Count) const;
  TNavoFileVersion FVersion = fv100;
  TNavoByteArray FData;
  bool FCompressed = false;
  bool FError = false;
  std::string FErrorMessage;
  std::filesystem::path FFileName;
};

}  // namespace navo
