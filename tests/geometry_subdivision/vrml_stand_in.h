// A small VRML reader standing in for the exchange-format code's: it reads the
// Coordinate3 (or Coordinate) point lists and IndexedFaceSet coordIndex lists of a
// file in order, each face set using the coordinate node read last before it.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/subdivision/vrml_nodes.h"

namespace navo::test {

// Loading fills two owned lists, and extraction hands out plain pointers into them, so this reader
// has to outlive any use of the extracted sets. A second load adds to what the first one read.
class TVRMLStandIn : public TVRMLList {
 public:
  void LoadFromFile(const std::string& Filename) override {
    std::ifstream in(Filename);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // Punctuation becomes blanks so that "point[0 0 0,1 0 0]" splits into the word "point" and six
    // numbers.
    for (char& c : s) {
      if (c == ',' || c == '[' || c == ']' || c == '{' || c == '}') c = ' ';
    }
    std::istringstream tokens(s);
    std::string word;
    TVRMLCoordinate3* current = nullptr;
    while (tokens >> word) {
      if (word == "point") {
        FCoordinates.push_back(std::make_unique<TVRMLCoordinate3>());
        current = FCoordinates.back().get();
        ReadNumbers(tokens, [&](const std::vector<double>& v) {
          // A trailing incomplete triple is dropped: 7 numbers give 2 points.
          for (size_t i = 0; i + 2 < v.size(); i += 3) {
            current->Points.push_back(T3DCoordinate{static_cast<float>(v[i]), static_cast<float>(v[i + 1]),
                                                    static_cast<float>(v[i + 2])});
          }
        });
      } else if (word == "coordIndex") {
        FSets.push_back(std::make_unique<TVRMLIndexedFaceSet>());
        TVRMLIndexedFaceSet* set = FSets.back().get();
        // Still null when no point list came first; ExtractFaceSetData then leaves the set out.
        set->Coordinates = current;
        ReadNumbers(tokens, [&](const std::vector<double>& v) {
          std::vector<int32_t> face;
          for (double x : v) {
            // A negative index closes a face: "0 1 2 -1 2 3 0" gives two faces, the second one
            // closed by the end of the list. Repeated -1 entries add no empty face.
            if (x < 0) {
              if (!face.empty()) set->Faces.push_back(face);
              face.clear();
            } else {
              face.push_back(static_cast<int32_t>(x));
            }
          }
          if (!face.empty()) set->Faces.push_back(face);
        });
      }
    }
  }

  std::unique_ptr<TFasterList> ExtractFaceSetData() override {
    auto list = std::make_unique<TFasterList>();
    for (const auto& set : FSets) {
      if (set->Count() > 0 && set->Coordinates != nullptr) list->Add(set.get());
    }
    if (list->Count() == 0) return nullptr;
    return list;
  }

 private:
  // Collects numbers up to the first word that is not wholly one, then steps back so that the
  // caller's loop reads that word, perhaps the next "coordIndex", itself.
  template <class Fn>
  static void ReadNumbers(std::istringstream& Tokens, Fn Use) {
    std::vector<double> values;
    std::streampos at = Tokens.tellg();
    std::string word;
    while (Tokens >> word) {
      try {
        size_t used = 0;
        const double v = std::stod(word, &used);
        if (used != word.size()) break;
        values.push_back(v);
        at = Tokens.tellg();
      } catch (const std::exception&) {
        break;
      }
    }
    // Running out of text sets the stream's fail state, in which seekg would do nothing, so the
    // state is cleared first.
    Tokens.clear();
    Tokens.seekg(at);
    Use(values);
  }

  // Each node is allocated on its own, so the pointers kept in the face sets stay valid while this
  // vector grows.
  std::vector<std::unique_ptr<TVRMLCoordinate3>> FCoordinates;
  std::vector<std::unique_ptr<TVRMLIndexedFaceSet>> FSets;
};

}  // namespace navo::test
