/*
 * Holds one growable byte array that serves as both output and input. Writers convert their value
 * to raw bytes and pass it to Append, which asks Grow for room and copies at FCount. Most readers
 * go through Fetch, which tests HasBytes and then lets Take copy from FPosition and advance it. A
 * failed Fetch puts FPosition behind FCount, and that position makes later reads fail too.
 * Whole-buffer operations swap the array through ReplaceData, so FData, FCapacity and FCount
 * change together. Separate trace hooks note which functions read and write, for all buffers at
 * once.
 */
#include "foundation/file_buffer.h"

#include <atomic>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <system_error>

#include "foundation/atomic_file.h"
#include "foundation/compression.h"
#include "foundation/text_encoding.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "platform/ui.h"

namespace navo {

// Values are copied as raw bytes: the files are little-endian, and so is the host.
static_assert(std::endian::native == std::endian::little, "the file buffer copies little-endian values as they are");
// Singles are appended and fetched with the literal size 4, and lists of them are measured as n *
// 4.
static_assert(sizeof(float) == 4 && sizeof(double) == 8);

namespace {

// Upper bound of one read call; larger files take several.
constexpr int32_t kReadBlockSize = 16384;
constexpr int32_t kMinimumGrowth = 1024;
// Four rows of 16 bytes, the total that the matrix reader tests before it takes the rows.
constexpr int32_t kMatrixSize = 64;
// Three 4-byte integers: width, height and byte count.
constexpr int32_t kJpegHeaderSize = 12;
constexpr uint8_t kFreshByte = 0xFF;

// The length is tested first, so memcmp never reads behind a span shorter than the marker; such a
// span counts as unmarked.
bool StartsWithMarker(std::span<const uint8_t> bytes) {
  return bytes.size() >= static_cast<size_t>(kCompressionMarkerLength) &&
         std::memcmp(bytes.data(), kCompressionMarker, kCompressionMarkerLength) == 0;
}

// Counts and capacities are int32_t. A size of 2147483648 would turn negative in the cast, so it
// throws std::length_error instead.
int32_t CheckedSize(size_t size) {
  if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw std::length_error(GetUserString(5908));
  }
  return static_cast<int32_t>(size);
}

// Closes a POSIX file handle when leaving scope.
struct FileHandle {
  // -1 means nothing was opened, so the destructor closes only a real descriptor, also when an
  // exception leaves the scope.
  int fd = -1;
  ~FileHandle() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void ThrowInOut(const std::filesystem::path& filename, const std::string& what, int errorNumber) {
  throw TNavoInOutError(
      FormatUserString(5909, {filename.string(), what, std::generic_category().message(errorNumber)}));
}

// Only a regular file is read: a folder, FIFO, socket or device is refused.
void CheckRegularFile(const std::filesystem::path& filename, const struct stat& info) {
  if (S_ISDIR(info.st_mode)) ThrowInOut(filename, GetUserString(5910), EISDIR);
  if (!S_ISREG(info.st_mode)) ThrowInOut(filename, GetUserString(5911), EINVAL);
  // The size must fit the int32_t count, so a larger file is refused before memory is allocated
  // for it.
  if (info.st_size > std::numeric_limits<int32_t>::max()) ThrowInOut(filename, GetUserString(5912), EFBIG);
}

// Reads exactly size bytes at dest, in blocks; false when the file ends early.
bool ReadFully(int fd, uint8_t* dest, size_t size, const std::filesystem::path& filename) {
  // A read may return fewer bytes than asked, so the loop goes by what has arrived. With full
  // reads, 40000 bytes take blocks of 16384, 16384 and 7232.
  size_t done = 0;
  while (done < size) {
    const size_t block = std::min(size - done, static_cast<size_t>(kReadBlockSize));
    const ssize_t got = ::read(fd, dest + done, block);
    // A signal interrupted the call before any byte came; the same block is asked for again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowInOut(filename, GetUserString(5913), errno);
    if (got == 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

TNavoFileBuffer::TNavoFileBuffer() { Clear(); }

TNavoFileBuffer::~TNavoFileBuffer() = default;

// ---- Capacity and appending ----

void TNavoFileBuffer::SetCapacity(int32_t value) {
  value = std::max(value, 0);
  // Capacity grows in the suite's small steps, while the vector's storage beneath grows
  // geometrically, so megabyte snapshots are not copied at every step.
  FData.resize(static_cast<size_t>(value), kFreshByte);
  // FCapacity always equals the size of FData. Shrinking below FCount cuts the valid bytes off at
  // the new end.
  FCapacity = value;
  FCount = std::min(FCount, value);
}

// The step is at least size, and FCount is at most FCapacity, so one step is enough. With capacity
// 1024, count 1000 and size 100, 1100 does not fit and the capacity becomes 1024 + 1024 = 2048.
// The 64-bit size keeps the sums from overflowing.
void TNavoFileBuffer::Grow(int64_t size) {
  if (FCount + size <= FCapacity) return;
  const int64_t wanted = static_cast<int64_t>(FCapacity) + std::max<int64_t>(kMinimumGrowth, size);
  if (wanted > std::numeric_limits<int32_t>::max()) {
    // Leave room for what is needed when a full step would pass the limit.
    if (FCount + size > std::numeric_limits<int32_t>::max()) CheckedSize(static_cast<size_t>(FCount + size));
    // Reached only when FCount + size still fits an int32_t, so the largest capacity holds it;
    // otherwise CheckedSize has thrown.
    SetCapacity(std::numeric_limits<int32_t>::max());
    return;
  }
  SetCapacity(static_cast<int32_t>(wanted));
}

// A size of zero or less writes nothing and leaves source untouched. The source must not lie
// inside FData, because Grow may move the storage before the copy.
void TNavoFileBuffer::Append(const void* source, int32_t size) {
  if (size <= 0) return;
  Grow(size);
  std::memcpy(FData.data() + FCount, source, static_cast<size_t>(size));
  FCount += size;
}

// ---- Writers ----

void TNavoFileBuffer::Add(const std::string& text) {
  const std::string bytes = Utf8ToLowBytes(text);
  // CheckedSize returns int32_t, which selects the 4-byte integer writer for the length. The
  // length is that of the converted bytes, not of the UTF-8 text.
  Add(CheckedSize(bytes.size()));
  Append(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void TNavoFileBuffer::AddAnsiString(const std::string& text) {
  const std::string bytes = Utf8ToLatin1(text);
  Add(CheckedSize(bytes.size()));
  Append(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void TNavoFileBuffer::AddWideString(const std::string& text) {
  const std::u16string units = Utf8ToUtf16(text);
  // The stored length counts bytes, not units: "abc" stores 6, followed by 6 bytes. LoadWideString
  // halves it again.
  const int32_t byteCount = CheckedSize(units.size() * 2);
  Add(byteCount);
  Append(units.data(), byteCount);  // char16_t is stored little-endian on this host
}

// The cast matters: the conditional yields an int, which would select the 4-byte writer instead of
// the single byte that the bool reader expects.
void TNavoFileBuffer::Add(bool booleanValue) { Add(static_cast<uint8_t>(booleanValue ? 1 : 0)); }
void TNavoFileBuffer::Add(uint8_t byteValue) { Append(&byteValue, 1); }
namespace {
// One pointer per thread, so this set is filled without a lock.
thread_local std::set<std::string>* tSingleWriters = nullptr;
// The readers and the unsaid writers are heard on every thread: a model's parts may be
// read and written by workers.
std::atomic<std::set<std::string>*> tUnsaidWriters = nullptr;
std::atomic<std::set<std::string>*> tReaders = nullptr;
// Guards the contents of both shared sets, since several threads may insert at the same time.
std::mutex tTraceMutex;
// A depth rather than a flag, so nested TSaying objects work: Singles count as said until the
// outermost one is gone.
thread_local int32_t tSaying = 0;

void NoteReader(const std::source_location& Reader) {
  // Without a trace a read costs one atomic load; the lock is taken only when there is a set to
  // fill.
  if (std::set<std::string>* readers = tReaders.load(std::memory_order_relaxed); readers != nullptr) {
    const std::lock_guard lock(tTraceMutex);
    readers->insert(Reader.function_name());
  }
}
}  // namespace

// Only the pointer is kept. The set belongs to the caller and must live until the trace is stopped
// or given another set.
void TNavoFileBuffer::TraceSingleWriters(std::set<std::string>* Writers) { tSingleWriters = Writers; }
void TNavoFileBuffer::TraceUnsaidSingles(std::set<std::string>* Writers) { tUnsaidWriters = Writers; }
void TNavoFileBuffer::TraceReaders(std::set<std::string>* Readers) { tReaders = Readers; }
void TNavoFileBuffer::NoteGroupReader(const std::source_location& Reader) { NoteReader(Reader); }

TNavoFileBuffer::TSaying::TSaying() { ++tSaying; }
TNavoFileBuffer::TSaying::~TSaying() { --tSaying; }

// Writer comes from a default argument evaluated at the call, so it names the function that called
// Add, not Add itself. The unsaid trace appends the line as well, so two writes on different lines
// of one function stay distinct.
void TNavoFileBuffer::NoteSingleWriter(const std::source_location& Writer) {
  if (tSingleWriters != nullptr) tSingleWriters->insert(Writer.function_name());
  if (std::set<std::string>* unsaid = tUnsaidWriters.load(std::memory_order_relaxed); unsaid != nullptr && tSaying == 0) {
    const std::lock_guard lock(tTraceMutex);
    unsaid->insert(std::string(Writer.function_name()) + ":" + std::to_string(Writer.line()));
  }
}

void TNavoFileBuffer::Add(float floatValue, std::source_location Writer) {
  NoteSingleWriter(Writer);
  Append(&floatValue, 4);
}
void TNavoFileBuffer::AddDateTime(TDateTime dateTime) { Append(&dateTime, 8); }
void TNavoFileBuffer::Add(int32_t integerValue) { Append(&integerValue, 4); }
void TNavoFileBuffer::Add(int64_t integer64) { Append(&integer64, 8); }
void TNavoFileBuffer::Add(uint16_t wordValue) { Append(&wordValue, 2); }

void TNavoFileBuffer::Add(TNavoFileVersion version) {
  Add(static_cast<uint8_t>(version));
  FVersion = version;
}

void TNavoFileBuffer::Add(const T2DCoordinate& coordinate, std::source_location Writer) {
  NoteSingleWriter(Writer);
  // The members are gathered in an array first, which fixes their order in the file whatever the
  // layout of the coordinate type. The whole point is noted as one write.
  const float values[2] = {coordinate.X, coordinate.Y};
  Append(values, sizeof values);
}

void TNavoFileBuffer::Add(const T3DCoordinate& coordinate, std::source_location Writer) {
  NoteSingleWriter(Writer);
  const float values[3] = {coordinate.X, coordinate.Y, coordinate.Z};
  Append(values, sizeof values);
}

void TNavoFileBuffer::Add(const T3DPlane& plane, std::source_location Writer) {
  NoteSingleWriter(Writer);
  const float values[4] = {plane.a, plane.b, plane.c, plane.d};
  Append(values, sizeof values);
}

void TNavoFileBuffer::Add(const void* source, int32_t size) { Append(source, size); }

// No length is stored, so the reader must know from elsewhere how many bytes to take.
void TNavoFileBuffer::Add(std::span<const uint8_t> bytes) { Append(bytes.data(), CheckedSize(bytes.size())); }

void TNavoFileBuffer::Add(const TJPEGImage& jpegImage) {
  const std::vector<uint8_t>& body = jpegImage.Bytes();
  const int32_t n = CheckedSize(body.size());
  Add(jpegImage.Width());
  Add(jpegImage.Height());
  Add(n);
  // A picture without data is its 12-byte header alone; the reader stops at the same point.
  if (n == 0) return;
  // The body grows the array by at least its size plus a little, as the suite always has.
  if (static_cast<int64_t>(FCount) + n + 20 > FCapacity) {
    // With capacity 1024, count 12 and n = 3000, 3032 does not fit, so the capacity becomes 1024 +
    // 3020 = 4044. Append then finds enough room and does not grow again.
    const int64_t wanted = static_cast<int64_t>(FCapacity) + std::max<int64_t>(kMinimumGrowth, int64_t{n} + 20);
    SetCapacity(CheckedSize(static_cast<size_t>(wanted)));
  }
  Append(body.data(), n);
}

void TNavoFileBuffer::Add(int32_t n, const TFloatArray& data, std::source_location Writer) {
  NoteSingleWriter(Writer);
  // Checked before anything is appended, so a refused list leaves the buffer's bytes as they were.
  if (n < 0 || static_cast<size_t>(n) > data.size()) {
    throw std::invalid_argument(GetUserString(5914));
  }
  Add(n);
  Append(data.data(), CheckedSize(static_cast<size_t>(n) * 4));
}

void TNavoFileBuffer::Add(const TNavoTransformationMatrix& matrix, std::source_location Writer) {
  NoteSingleWriter(Writer);
  for (const auto& row : matrix) Append(row.data(), 16);
}

// ---- Reading helpers ----

bool TNavoFileBuffer::HasBytes(int64_t size) const { return size >= 0 && int64_t{FCount} >= FPosition + size; }

// Does no check of its own: the caller must have had a true HasBytes for this size, or the copy
// runs past the valid bytes.
void TNavoFileBuffer::Take(void* dest, int32_t size) {
  std::memcpy(dest, FData.data() + FPosition, static_cast<size_t>(size));
  FPosition += size;
}

// The common failure of a read past the end: the message for the caller, Position behind
// the end, Error.
void TNavoFileBuffer::ReadFailed(int32_t beyondEnd) {
  FErrorMessage = GetUserString(192) + "!";
  // This position is what makes the failure last. With Count 10 it becomes 11, and from there
  // HasBytes is false even for size 0, until Reset or another change of position.
  FPosition = PositionBeyondEnd(beyondEnd);
  FError = true;
}

// Reads size bytes into dest, or fails as every reader of a fixed-size value does.
bool TNavoFileBuffer::Fetch(void* dest, int32_t size) {
  // The test covers the whole value, so dest is never filled in part.
  if (!HasBytes(size)) {
    ReadFailed(1);
    return false;
  }
  Take(dest, size);
  return true;
}

// ---- Readers ----

void TNavoFileBuffer::Load(int32_t& output, std::source_location Reader) {
  NoteReader(Reader);
  output = 0;
  // An earlier read has already failed: output stays 0 and nothing is reported again. A position
  // equal to FCount goes on to Fetch and fails there. With Count 10 and Position 8, the 4 bytes
  // would end at 12, so Position becomes 11 and the next integer read returns here.
  if (FPosition > FCount) return;
  Fetch(&output, 4);
}

void TNavoFileBuffer::Load(int64_t& output, std::source_location Reader) {
  NoteReader(Reader);
  output = 0;
  if (FPosition > FCount) return;
  Fetch(&output, 8);
}

void TNavoFileBuffer::NoteSingles(int32_t Count) const {
  if (FSingleTrace == nullptr) return;
  // Only numbers that lie wholly within the valid bytes are noted. At Position 8 with FCount 17, a
  // Count of 3 notes 8 and 12, because the third number would end at 20.
  for (int32_t i = 0; i < Count && FPosition + 4 * (i + 1) <= FCount; ++i) FSingleTrace->push_back(FPosition + 4 * i);
}

void TNavoFileBuffer::Load(float& output, std::source_location Reader) {
  NoteReader(Reader);
  output = 0.0f;
  if (FPosition > FCount) return;
  // Must come before Fetch, which moves FPosition away from the start of the number.
  NoteSingles(1);
  Fetch(&output, 4);
}

void TNavoFileBuffer::LoadDateTime(TDateTime& output, std::source_location Reader) {
  NoteReader(Reader);
  output = 0.0;
  if (FPosition > FCount) return;
  Fetch(&output, 8);
}

void TNavoFileBuffer::Load(bool& output, std::source_location Reader) {
  NoteReader(Reader);
  output = false;
  if (FPosition > FCount) return;
  // Read as a byte and compared, because a bool may not hold other bit patterns than 0 and 1; a
  // stored 255 becomes true.
  uint8_t stored = 0;
  if (Fetch(&stored, 1)) output = stored != 0;
}

// Has no early return after an earlier failure: Fetch fails again and sets the same error state.
void TNavoFileBuffer::Load(uint16_t& output, std::source_location Reader) {
  NoteReader(Reader);
  output = 0;
  Fetch(&output, 2);
}

void TNavoFileBuffer::Load(uint8_t& output, std::source_location Reader) {
  NoteReader(Reader);
  output = 0;
  Fetch(&output, 1);
}

void TNavoFileBuffer::LoadColor(TColor& output, std::source_location Reader) {
  NoteReader(Reader);
  output = 0;
  Fetch(&output, 4);
}

void TNavoFileBuffer::Load(T2DCoordinate& output, std::source_location Reader) {
  NoteReader(Reader);
  output = {};
  float values[2];
  NoteSingles(2);
  if (Fetch(values, sizeof values)) output = {values[0], values[1]};
}

void TNavoFileBuffer::Load(T3DCoordinate& output, std::source_location Reader) {
  NoteReader(Reader);
  output = {};
  float values[3];
  NoteSingles(3);
  if (Fetch(values, sizeof values)) output = {values[0], values[1], values[2]};
}

void TNavoFileBuffer::Load(T3DPlane& output, std::source_location Reader) {
  NoteReader(Reader);
  float values[4];
  NoteSingles(4);
  // Unlike the points, a plane is not reset first, so after a failure output keeps the caller's
  // values.
  if (Fetch(values, sizeof values)) output = {values[0], values[1], values[2], values[3]};
}

void TNavoFileBuffer::Load(TNavoFileVersion& output, std::source_location Reader) {
  NoteReader(Reader);
  uint8_t stored = 0;
  if (Fetch(&stored, 1)) output = static_cast<TNavoFileVersion>(stored);
}

void TNavoFileBuffer::Load(void* dest, int32_t size, std::source_location Reader) {
  NoteReader(Reader);
  if (FPosition > FCount) return;
  // A negative size fails here too. Error is set without a message, and the position behind the
  // end makes later reads fail as well.
  if (!HasBytes(size)) {
    FPosition = PositionBeyondEnd(1);
    FError = true;
    return;
  }
  if (size > 0) Take(dest, size);
}

bool TNavoFileBuffer::Peek(void* dest, int32_t size, std::source_location Reader) const {
  NoteReader(Reader);
  // A failed look ahead changes neither Error nor Position. After a read past the end, even size 0
  // gives false.
  if (size < 0 || !HasBytes(size)) return false;
  if (size > 0) std::memcpy(dest, FData.data() + FPosition, static_cast<size_t>(size));
  return true;
}

void TNavoFileBuffer::Load(int32_t& n, TFloatArray& data, std::source_location Reader) {
  NoteReader(Reader);
  const bool failedBefore = FPosition > FCount;
  // Reader is handed on, so the count is noted under the same function as the list.
  Load(n, Reader);
  // The count comes from the file: check it against the bytes left before allocating.
  if (n < 0 || !HasBytes(int64_t{n} * 4)) {
    n = 0;
    data.clear();
    if (failedBefore || FPosition > FCount) return;  // the count reader has already failed
    ReadFailed(1);
    return;
  }
  data.resize(static_cast<size_t>(n));
  NoteSingles(n);
  // n * 4 cannot overflow here, since HasBytes has shown it to be no larger than FCount.
  if (n > 0) Take(data.data(), n * 4);
}

void TNavoFileBuffer::Load(TNavoTransformationMatrix& matrix, std::source_location Reader) {
  NoteReader(Reader);
  // One test for all rows, so the matrix is never filled in part; Take checks nothing itself.
  if (!HasBytes(kMatrixSize)) return;
  for (auto& row : matrix) Take(row.data(), 16);
}

void TNavoFileBuffer::Load(TJPEGImage& jpegImage, std::source_location Reader) {
  NoteReader(Reader);
  if (!HasBytes(kJpegHeaderSize)) {
    // Position stays where it is, so later readers are not stopped by this failure; only Error
    // tells of it.
    FError = true;
    return;
  }
  const int64_t start = FPosition;
  int32_t header[3];  // width and height (taken from the JPEG data instead), byte count
  Take(header, sizeof header);
  const int32_t n = header[2];
  // The header is consumed and the image keeps its contents.
  if (n == 0) return;
  // A byte count that reaches past the end, or bytes that are no JPEG file, fail quietly
  // and consume nothing, so the image and the read position stay as they were.
  if (n < 0 || !HasBytes(n) ||
      !jpegImage.LoadFromBytes(std::span<const uint8_t>(FData.data() + FPosition, static_cast<size_t>(n)))) {
    // Back to the start of the record, header included, not behind the end as after other failed
    // reads. The caller has to look at Error before reading on.
    FPosition = start;
    FError = true;
    return;
  }
  FPosition += n;
}

// Reads the stored length and checks that many bytes remain. False when the string is
// to stay empty; a failed length read is reported once, by the length reader.
bool TNavoFileBuffer::LoadStringBytes(std::string& bytes, int32_t unitSize, int32_t failBeyondEnd) {
  bytes.clear();
  if (FPosition > FCount) return false;
  int32_t length = 0;
  Load(length);
  // The length reader has failed and set the message already; going on would report it twice.
  if (FPosition > FCount) return false;
  // A negative or oversized length comes from a damaged file: fail before allocating.
  if (length < 0 || !HasBytes(length)) {
    ReadFailed(failBeyondEnd);
    return false;
  }
  // Rounds down to whole units: a damaged length of 7 with unitSize 2 keeps 6 bytes, while
  // Position still advances by all 7 to the next field.
  bytes.assign(reinterpret_cast<const char*>(FData.data() + FPosition), static_cast<size_t>(length / unitSize * unitSize));
  FPosition += length;
  return true;
}

void TNavoFileBuffer::Load(std::string& output, std::source_location Reader) {
  NoteReader(Reader);
  std::string bytes;
  output.clear();
  // Each stored byte becomes one character up to U+00FF. Since Add keeps only low bytes, a stored
  // U+0141 comes back as "A".
  if (LoadStringBytes(bytes, 1, 1)) output = Latin1ToUtf8(bytes);
}

// Reads the same layout as the string Load but is not virtual, so an override in a derived class
// does not affect it.
void TNavoFileBuffer::LoadAnsiString(std::string& output, std::source_location Reader) {
  NoteReader(Reader);
  std::string bytes;
  output.clear();
  if (LoadStringBytes(bytes, 1, 1)) output = Latin1ToUtf8(bytes);
}

void TNavoFileBuffer::LoadWideString(std::string& output, std::source_location Reader) {
  NoteReader(Reader);
  std::string bytes;
  output.clear();
  if (!LoadStringBytes(bytes, 2, 2)) return;
  std::u16string units(bytes.size() / 2, u'\0');
  // Copied rather than reinterpreted, because the byte string need not be aligned for 16-bit
  // units. LoadStringBytes has made the byte count even.
  std::memcpy(units.data(), bytes.data(), units.size() * 2);
  output = Utf16ToUtf8(units);
}

// ---- Whole-buffer operations ----

void TNavoFileBuffer::Clear() {
  // FVersion and FSingleTrace are left alone, so a trace of Singles continues over a cleared
  // buffer.
  FError = false;
  FErrorMessage.clear();
  FCompressed = false;
  FCapacity = 0;
  FCount = 0;
  FPosition = 0;
  FData = {};
  FFileName.clear();
}

void TNavoFileBuffer::Reset() {
  // The bytes, the Compressed flag and the file name stay, so the same contents can be read again.
  FPosition = 0;
  FError = false;
  FErrorMessage.clear();
}

std::string TNavoFileBuffer::CRCCheck() const { return ComputeChecksum(ValidBytes()); }

bool TNavoFileBuffer::SameContents(const TNavoFileBuffer& compare) const {
  // The counts are compared first, because std::equal relies on the other array being at least as
  // long. Capacity, position and flags play no part.
  return FCount == compare.FCount && std::equal(ValidBytes().begin(), ValidBytes().end(), compare.FData.begin());
}

void TNavoFileBuffer::ReplaceData(TNavoByteArray data) {
  // Checked before the move, so an oversized array throws while the old contents are still in
  // place. Position, Error and Compressed are left to the callers.
  const int32_t size = CheckedSize(data.size());
  FData = std::move(data);
  FCapacity = size;
  FCount = size;
}

void TNavoFileBuffer::LoadFromFile(const std::filesystem::path& filename) {
  // Opening a FIFO waits for a writer and a device may never end, so the type is checked
  // before opening; non-blocking opening and a second check cover a file swapped meanwhile.
  struct stat info {};
  if (::stat(filename.c_str(), &info) != 0) ThrowInOut(filename, GetUserString(5915), errno);
  CheckRegularFile(filename, info);
  FileHandle file;
  file.fd = ::open(filename.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (file.fd < 0) ThrowInOut(filename, GetUserString(5915), errno);
  // Asks the open descriptor, so the type and size checked now belong to the very file that is
  // read below.
  if (::fstat(file.fd, &info) != 0) ThrowInOut(filename, GetUserString(5916), errno);
  CheckRegularFile(filename, info);

  // Read into a fresh array first, so a failure leaves this buffer as it was.
  size_t size = static_cast<size_t>(info.st_size);
  bool compressed = false;
  uint8_t head[kCompressionMarkerLength] = {};
  if (size >= static_cast<size_t>(kCompressionMarkerLength)) {
    if (!ReadFully(file.fd, head, sizeof head, filename)) ThrowInOut(filename, GetUserString(5917), EIO);
    compressed = StartsWithMarker(head);
    // From here size counts data bytes only. A marked file of 105 bytes gives 100, all still to be
    // read; an unmarked one keeps 105, of which the 5 in head are copied and 100 are read.
    if (compressed) size -= kCompressionMarkerLength;
  }
  TNavoByteArray data(size);
  size_t prefix = 0;
  if (!compressed && size >= static_cast<size_t>(kCompressionMarkerLength)) {
    std::memcpy(data.data(), head, sizeof head);
    prefix = sizeof head;
  }
  // An early end means the file became shorter after its size was taken. A file under 5 bytes is
  // read entirely here, with prefix 0.
  if (!ReadFully(file.fd, data.data() + prefix, size - prefix, filename)) {
    ThrowInOut(filename, GetUserString(5917), EIO);
  }

  ReplaceData(std::move(data));
  FFileName = filename;
  FCompressed = compressed;
  FPosition = 0;
  // The size is without the marker, so a file holding nothing but the marker counts as empty too.
  if (size > 0) {  // an empty file leaves Error as it was
    FError = false;
    FErrorMessage.clear();
  }
}

bool TNavoFileBuffer::SaveToFile(const std::filesystem::path& filename) {
  FError = false;
  FErrorMessage.clear();
  THourglass hourglass;
  // The flag alone decides whether the marker is written. Saving compresses nothing, so
  // FCompressed must match the state of the bytes.
  const std::span<const uint8_t> marker(reinterpret_cast<const uint8_t*>(kCompressionMarker),
                                        FCompressed ? kCompressionMarkerLength : 0);
  if (!WriteFileAtomically(filename, {marker, ValidBytes()}, &FErrorMessage)) FError = true;
  return !FError;
}

std::string TNavoFileBuffer::NamedRefusal(const std::string& Text) const {
  return FFileName.empty() ? Text : FFileName.string() + "\r\n" + Text;
}

void TNavoFileBuffer::LoadFromStream(std::span<const uint8_t> stream) {
  // The bytes must be in place first, since RemoveCompressionStr examines and shortens the buffer
  // itself.
  ReplaceData(TNavoByteArray(stream.begin(), stream.end()));
  FFileName.clear();
  RemoveCompressionStr();
}

void TNavoFileBuffer::RemoveCompressionStr() {
  if (!StartsWithMarker(ValidBytes())) return;
  FData.erase(FData.begin(), FData.begin() + kCompressionMarkerLength);
  // Capacity shrinks with the array to stay equal to its size: capacity 1024 and count 100 become
  // 1019 and 95.
  FCapacity -= kCompressionMarkerLength;
  FCount -= kCompressionMarkerLength;
  FCompressed = true;
  FPosition = 0;
}

void TNavoFileBuffer::Compress() {
  THourglass hourglass;
  TNavoByteArray coded;
  // The result goes into a separate array, because the input is a view of FData that must stay
  // intact until coding is done. Position keeps its old number, so Reset comes before reading.
  CompressStream(ValidBytes(), coded);
  ReplaceData(std::move(coded));
  FCompressed = true;
}

void TNavoFileBuffer::Decompress() {
  THourglass hourglass;
  // DecompressStream finishes before ReplaceData starts, so an exception from it leaves the bytes
  // and the Compressed flag unchanged.
  ReplaceData(DecompressStream(ValidBytes()));
  FCompressed = false;
}

}  // namespace navo
