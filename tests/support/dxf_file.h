// Entities written by the suite, wrapped in the least a DXF reader takes as a file.
#pragma once

#include <string>
#include <vector>

namespace navo::test {

inline std::string DXFFile(const std::vector<std::string>& Entries) {
  std::string text = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
  for (const std::string& entry : Entries) text += entry + "\r\n";
  return text + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

}  // namespace navo::test
