// File versions of the suite's binary files. Every reader decides field by field, from
// the version a buffer carries, what the file contains; the stored byte is the ordinal.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

// Ordinals 0 .. 130. The underlying byte type lets a value read from a damaged or newer
// file be held and rejected by the reader (compare with fv440).
enum TNavoFileVersion : uint8_t {
  fv100, fv110, fv120, fv130, fv140, fv150, fv160, fv165, fv170, fv180,
  fv190, fv191, fv195, fv198, fv200, fv201, fv210, fv220, fv230, fv240,
  fv250, fv260, fv299, fv300, fv310, fv311, fv312, fv313, fv314, fv320,
  fv321, fv322, fv323, fv324, fv325, fv330, fv331, fv332, fv333, fv334,
  fv335, fv336, fv337, fv338, fv339, fv340, fv341, fv342, fv343, fv344,
  fv345, fv346, fv347, fv348, fv349, fv350, fv351, fv352, fv353, fv354,
  fv355, fv356, fv357, fv358, fv359, fv360, fv361, fv362, fv363, fv364,
  fv365, fv366, fv367, fv368, fv369, fv370, fv371, fv372, fv373, fv374,
  fv375, fv376, fv377, fv378, fv379, fv380, fv381, fv382, fv383, fv384,
  fv400, fv401, fv402, fv403, fv404, fv405, fv406, fv407, fv408, fv409,
  fv410, fv411, fv412, fv413, fv414, fv415, fv416, fv417, fv418, fv419,
  fv420, fv421, fv422, fv423, fv424, fv425, fv426, fv427, fv428, fv429,
  fv430, fv431, fv432, fv433, fv434, fv435, fv436, fv437, fv438, fv439,
  fv440,
};

inline constexpr int32_t kFileVersionCount = 131;
// The version the suite writes.
inline constexpr TNavoFileVersion CurrentFileVersion = fv440;
inline constexpr int32_t BuildNumber = 129;

// True for the ordinals 0 .. 130.
constexpr bool IsKnownVersion(TNavoFileVersion version) { return version <= fv440; }

// "3.20", "3.1", "4.0" ... "" for a value outside the enumeration (the model refuses such a
// version when it reads a file, so the commands only ever name known ones).
std::string VersionToString(TNavoFileVersion version);

// The current version's text, a point and the build number: "4.40.129".
std::string ProgramVersionString();

// The formats the model's save-as command offers: fv260, fv320, fv360, fv410, fv420,
// fv430, fv438, fv439 and fv440.
bool IsSaveAsVersion(TNavoFileVersion version);

}  // namespace navo
