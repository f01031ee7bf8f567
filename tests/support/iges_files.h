// Small IGES files made by hand for the reader's tests and the fuzz seeds: records of
// 80 columns around one entity's parameter data, with directory fields that can be set
// to anything a damaged file holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace navo::test {

inline std::string IgesRecord(const std::string& Data, char Section, size_t Number) {
  std::string record = Data.substr(0, 72);
  record.resize(72, ' ');
  std::string number = std::to_string(Number);
  return record + Section + std::string(7 - number.size(), ' ') + number + "\r\n";
}

inline std::string IgesField8(const std::string& Text) { return std::string(8 - Text.size(), ' ') + Text; }

// One directory entry as two D records' data.
inline std::vector<std::string> IgesDirectoryEntry(int32_t Type, const std::string& Pointer, const std::string& Color,
                                                   const std::string& Lines) {
  const std::string t = IgesField8(std::to_string(Type));
  return {t + IgesField8(Pointer) + IgesField8("0") + IgesField8("1") + std::string(32, ' ') + "00000000",
          t + IgesField8("0") + IgesField8(Color) + IgesField8(Lines) + IgesField8("0") + std::string(32, ' ')};
}

// A file with the given global text and one record per D and P data text.
inline std::string IgesFile(const std::string& Global, const std::vector<std::string>& Directory,
                            const std::vector<std::string>& Parameters) {
  std::string text = IgesRecord("test file", 'S', 1);
  for (size_t i = 0; i * 72 < Global.size(); ++i) text += IgesRecord(Global.substr(i * 72, 72), 'G', i + 1);
  for (size_t i = 0; i < Directory.size(); ++i) text += IgesRecord(Directory[i], 'D', i + 1);
  for (size_t i = 0; i < Parameters.size(); ++i) {
    std::string data = Parameters[i].substr(0, 64);
    data.resize(65, ' ');
    text += IgesRecord(data + IgesField8(std::to_string(1 + 2 * i)).substr(1), 'P', i + 1);
  }
  return text + IgesRecord("S      1G      1D" + IgesField8(std::to_string(Directory.size())).substr(1) + "P" +
                               IgesField8(std::to_string(Parameters.size())).substr(1),
                           'T', 1);
}

inline const std::string kIgesMetreGlobal = "1H,,1H;,4Htest,8Htest.igs,4Htest,4Htest,32,38,6,308,15,,1.0,6,1HM,1,1.0,"
                                            "15H20260101.120000,0.01,10.0,,,11,0;";

// A file of one entity whose parameter data is Parameters, cut into 64-column records.
inline std::string IgesEntityFile(int32_t Type, const std::string& Parameters, const std::string& Color = "0",
                                  const std::string& Global = kIgesMetreGlobal) {
  std::vector<std::string> records;
  for (size_t i = 0; i < Parameters.size(); i += 64) records.push_back(Parameters.substr(i, 64));
  return IgesFile(Global, IgesDirectoryEntry(Type, "1", Color, std::to_string(records.size())), records);
}

struct TIgesEntityText {
  int32_t Type;
  std::string Color;
  std::string Parameters;
};

// A file of several entities, each's parameter data cut into 64-column records.
inline std::string IgesEntitiesFile(const std::vector<TIgesEntityText>& Entities,
                                    const std::string& Global = kIgesMetreGlobal) {
  std::string directory, parameters;
  size_t d = 0, p = 0;
  for (const TIgesEntityText& e : Entities) {
    const size_t first = p + 1, de = d + 1;
    size_t lines = 0;
    for (size_t i = 0; i < e.Parameters.size(); i += 64, ++lines) {
      std::string data = e.Parameters.substr(i, 64);
      data.resize(65, ' ');
      parameters += IgesRecord(data + IgesField8(std::to_string(de)).substr(1), 'P', ++p);
    }
    for (const std::string& record : IgesDirectoryEntry(e.Type, std::to_string(first), e.Color, std::to_string(lines)))
      directory += IgesRecord(record, 'D', ++d);
  }
  std::string text = IgesRecord("test file", 'S', 1);
  size_t g = 0;
  for (size_t i = 0; i < Global.size(); i += 72) text += IgesRecord(Global.substr(i, 72), 'G', ++g);
  return text + directory + parameters +
         IgesRecord("S      1G" + IgesField8(std::to_string(g)).substr(1) + "D" +
                        IgesField8(std::to_string(d)).substr(1) + "P" + IgesField8(std::to_string(p)).substr(1),
                    'T', 1);
}

// The parameter data of a bilinear surface through a Cols × Rows grid of points.
inline std::string IgesBilinearSurface(int32_t Cols, int32_t Rows, const std::vector<float>& Xyz) {
  std::string text = "128," + std::to_string(Cols - 1) + "," + std::to_string(Rows - 1) + ",1,1,0,0,1,0,0,";
  for (int32_t n : {Cols, Rows})
    for (int32_t i = 0; i <= n + 1; ++i) text += std::to_string(i == 0 ? 0 : i == n + 1 ? n - 1 : i - 1) + ",";
  for (int32_t i = 0; i < Cols * Rows; ++i) text += "1,";
  for (float v : Xyz) text += std::to_string(v) + ",";
  return text + "0,1,0,1;";
}

}  // namespace navo::test
