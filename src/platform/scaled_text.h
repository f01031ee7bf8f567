// Text written as part of a drawing magnified as a whole. A page laid out with one
// device's fonts and shown at another scale keeps its proportions only when every text
// grows with the lines around it; a font asked for at the magnified size has its letters
// hinted to whole pixels, which widens one word more than another and would make the
// words of one table row come out in different sizes.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

// A canvas that can write text so.
class TScaledTextCanvas {
 public:
  virtual ~TScaledTextCanvas() = default;
  // Text as TextOut writes it at (X, Y) in the canvas's current font, magnified about
  // (X, Y) by Scale: its advance is TextWidth(Text) x Scale and its letters are the
  // font's, Scale times as high. The pen moves to the end of the magnified advance. A
  // scale that is not a positive number writes nothing.
  virtual void ScaledTextOut(int32_t X, int32_t Y, const std::string& Text, double Scale) = 0;
};

}  // namespace navo
