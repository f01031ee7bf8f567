// A plain-text description of everything the refined mesh of a surface holds, with
// every pointer replaced by a number that stays the same from run to run, so that two
// builds can be compared bit for bit: coordinates and boxes are written as hexadecimal
// floats, and the links between points, edges, faces and curves as list positions.
//
// Numbering: points by their place in Points() (control points, met where a refined
// point was expected, as "c<index>"); faces as "<control face>.<child>" over the
// children of the control faces; edges first in Edges() order, then the interior edges
// of each control face in turn. A pointer found in none of these lists prints as "?",
// a null one as "null" (or "-" for the working NewPoint links).
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "geometry/subdivision/subdivision_surface.h"

namespace navo::testnets {

namespace refined_structure_detail {

// The attribute sits on a declaration of its own because GCC does not accept it in this place on a
// definition. It has the compiler check the arguments from the third on against the format.
inline void Append(std::string& Out, const char* Format, ...) __attribute__((format(printf, 2, 3)));
inline void Append(std::string& Out, const char* Format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, Format);
  // The result is the full length without the terminator, even when the text was cut short. So 255
  // characters still fit the buffer, while 256 take the second pass below.
  const int n = std::vsnprintf(buffer, sizeof buffer, Format, args);
  va_end(args);
  // A negative length means the formatting failed, and nothing is appended.
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof buffer) {
    Out.append(buffer, static_cast<size_t>(n));
    return;
  }
  // One character more than the text, because vsnprintf also writes a terminator; pop_back takes
  // it off again before the text is appended.
  std::string big(static_cast<size_t>(n) + 1, '\0');
  // The first pass has used up the argument list, so it must be started anew before it is read a
  // second time.
  va_start(args, Format);
  std::vsnprintf(big.data(), big.size(), Format, args);
  va_end(args);
  big.pop_back();
  Out += big;
}

// Widening to double is exact and %a prints every bit, so two coordinates read alike only if they
// are alike; even 0 and -0 come out different.
inline void AppendCoordinate(std::string& Out, const T3DCoordinate& P) {
  Append(Out, "(%a %a %a)", static_cast<double>(P.X), static_cast<double>(P.Y), static_cast<double>(P.Z));
}

// Maps the addresses of a surface's parts to stable names, gathered once in the constructor.
// Lookups compare addresses and never read through them. The names hold only while the surface
// keeps the same parts, so build a new numbering after a rebuild.
class TNumbering {
 public:
  explicit TNumbering(const TNavoSubdivisionSurface& S) {
    const auto& points = S.Points();
    FPoints.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) FPoints.emplace(points[i].get(), std::to_string(i));
    const auto& controlPoints = S.ControlPoints();
    for (size_t i = 0; i < controlPoints.size(); ++i) {
      // A control point that is also listed as a refined point keeps its list number.
      FPoints.emplace(controlPoints[i].get(), "c" + std::to_string(i));
    }
    const auto& faces = S.ControlFaces();
    // The count only sizes the table in advance; the numbers themselves come from the running
    // counter below.
    size_t edgeCount = S.Edges().size();
    for (const auto& face : faces) edgeCount += face->InteriorEdges().size();
    FEdges.reserve(edgeCount);
    // One counter runs through both loops: with 10 surface edges, the first interior edge of the
    // first control face is number 10. DescribeRefinedMesh counts its edge lines in the same
    // order, so a change here must be made there too.
    int64_t e = 0;
    for (const auto& edge : S.Edges()) FEdges.emplace(edge.get(), e++);
    for (const auto& face : faces) {
      for (const auto& edge : face->InteriorEdges()) FEdges.emplace(edge.get(), e++);
    }
    for (size_t f = 0; f < faces.size(); ++f) {
      const auto& children = faces[f]->Children();
      for (size_t c = 0; c < children.size(); ++c) {
        // The fourth child of the third control face is named "2.3".
        FFaces.emplace(children[c].get(), std::to_string(f) + "." + std::to_string(c));
      }
      // Control faces share the map with their children; the leading "C" keeps the two kinds of
      // name apart.
      FFaces.emplace(faces[f].get(), "C" + std::to_string(f));
    }
    const auto& curves = S.ControlCurves();
    for (size_t i = 0; i < curves.size(); ++i) FCurves.emplace(curves[i].get(), static_cast<int64_t>(i));
  }

  void Point(std::string& Out, const TNavosubdivisionPoint* P) const { Name(Out, FPoints, P); }
  void Face(std::string& Out, const TNavoSubdivisionFace* F) const { Name(Out, FFaces, F); }
  // Does its own lookup instead of calling Name, because the edge map holds integers, and adding
  // an integer to a string would append a single character rather than its digits.
  void Edge(std::string& Out, const TNavoSubdivisionEdge* E) const {
    if (E == nullptr) {
      Out += "null";
      return;
    }
    const auto it = FEdges.find(E);
    if (it == FEdges.end()) {
      Out += '?';
    } else {
      Out += std::to_string(it->second);
    }
  }
  // Gives a number rather than text: -1 where there is no curve, -2 where the curve is not in the
  // surface's list, and its list position otherwise.
  int64_t Curve(const TNavoSubdivisionControlCurve* C) const {
    if (C == nullptr) return -1;
    const auto it = FCurves.find(C);
    return it == FCurves.end() ? -2 : it->second;
  }
  // A working link: "-" when clear, its number otherwise (never dereferenced).
  void Link(std::string& Out, const TNavosubdivisionPoint* P) const {
    if (P == nullptr) {
      Out += '-';
    } else {
      Point(Out, P);
    }
  }

  // Takes any list whose items convert to a plain point pointer, which a list of owning pointers
  // does not. The order of the list is kept, so a different order shows up as a difference; an
  // empty list prints "[]".
  template <class List>
  void Points(std::string& Out, const List& L) const {
    Out += '[';
    bool first = true;
    for (const TNavosubdivisionPoint* p : L) {
      if (!first) Out += ' ';
      first = false;
      Point(Out, p);
    }
    Out += ']';
  }
  template <class List>
  void Faces(std::string& Out, const List& L) const {
    Out += '[';
    bool first = true;
    for (const TNavoSubdivisionFace* f : L) {
      if (!first) Out += ' ';
      first = false;
      Face(Out, f);
    }
    Out += ']';
  }
  template <class List>
  void Edges(std::string& Out, const List& L) const {
    Out += '[';
    bool first = true;
    for (const TNavoSubdivisionEdge* e : L) {
      if (!first) Out += ' ';
      first = false;
      Edge(Out, e);
    }
    Out += ']';
  }

 private:
  template <class Map, class T>
  static void Name(std::string& Out, const Map& M, const T* Item) {
    if (Item == nullptr) {
      Out += "null";
      return;
    }
    const auto it = M.find(Item);
    if (it == M.end()) {
      Out += '?';
    } else {
      Out += it->second;
    }
  }

  std::unordered_map<const TNavosubdivisionPoint*, std::string> FPoints;
  std::unordered_map<const TNavoSubdivisionFace*, std::string> FFaces;
  std::unordered_map<const TNavoSubdivisionEdge*, int64_t> FEdges;
  std::unordered_map<const TNavoSubdivisionControlCurve*, int64_t> FCurves;
};

// Number is taken from the caller and not looked up, so it must follow the order in which
// TNumbering counted the edges. Otherwise the line's label would disagree with the links that name
// this edge elsewhere.
inline void DescribeEdge(std::string& Out, const TNumbering& N, int64_t Number, const TNavoSubdivisionEdge& E) {
  Append(Out, "e%lld ", static_cast<long long>(Number));
  N.Point(Out, E.StartPoint());
  Out += ' ';
  N.Point(Out, E.EndPoint());
  Append(Out, " crease=%d control=%d curve=%lld faces=", E.Crease() ? 1 : 0, E.ControlEdge() ? 1 : 0,
         static_cast<long long>(N.Curve(E.Curve())));
  N.Faces(Out, E.Faces());
  Out += " new=";
  N.Link(Out, E.NewPoint());
  Out += '\n';
}

}  // namespace refined_structure_detail

// Everything the refined mesh of S holds, as text (see the top of this file).
inline std::string DescribeRefinedMesh(const TNavoSubdivisionSurface& S) {
  using namespace refined_structure_detail;
  // Indexed by the numeric value of the vertex type, so the order of the names matters.
  static const char* const kVertexTypes[] = {"regular", "crease", "dart", "corner"};
  const TNumbering numbers(S);
  std::string out;
  const auto& points = S.Points();
  const auto& faces = S.ControlFaces();
  // A rough guess at the length that only saves reallocations; longer text still fits.
  out.reserve(points.size() * 160 + 4096);

  // Any mode other than fmCatmullClark is printed as "quad-triangle", so a third mode would need a
  // name of its own here.
  Append(out, "level %d desired %d mode %s build %d limit %d calculation %d\n", S.CurrentSubdivisionLevel(),
         S.DesiredSubdivisionLevel(), S.SubdivisionMode() == fmCatmullClark ? "catmull-clark" : "quad-triangle",
         S.Build() ? 1 : 0, S.ProjectToLimitSurface ? 1 : 0, S.CalculationMesh ? 1 : 0);
  // The box is left out for an unbuilt surface, because asking for it would rebuild the mesh in
  // the middle of its own description and leave the numbering out of date.
  if (S.Build()) {
    // Min and Max only rebuild an unbuilt surface; a built one just answers its box.
    auto& built = const_cast<TNavoSubdivisionSurface&>(S);
    out += "box ";
    AppendCoordinate(out, built.Min());
    out += ' ';
    AppendCoordinate(out, built.Max());
    out += '\n';
  }

  Append(out, "points %zu\n", points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const TNavosubdivisionPoint& p = *points[i];
    Append(out, "p%zu ", i);
    AppendCoordinate(out, p.Coordinate());
    const unsigned type = p.VertexType();
    // The range is checked first, so an unknown type prints "?" instead of reading past the table.
    Append(out, " %s faces=", type < 4 ? kVertexTypes[type] : "?");
    numbers.Faces(out, p.Faces());
    out += " edges=";
    numbers.Edges(out, p.Edges());
    Append(out, " list=%d new=", p.ListIndex());
    numbers.Link(out, p.NewPoint());
    out += '\n';
  }

  size_t edgeCount = S.Edges().size();
  for (const auto& face : faces) edgeCount += face->InteriorEdges().size();
  Append(out, "edges %zu (surface %zu)\n", edgeCount, S.Edges().size());
  // Counts in the order used by the TNumbering constructor, surface edges first and then each
  // face's interior edges, so that "e12" here is the edge printed as 12 in the lists.
  int64_t e = 0;
  for (const auto& edge : S.Edges()) DescribeEdge(out, numbers, e++, *edge);
  for (const auto& face : faces) {
    for (const auto& edge : face->InteriorEdges()) DescribeEdge(out, numbers, e++, *edge);
  }

  Append(out, "control faces %zu\n", faces.size());
  for (size_t f = 0; f < faces.size(); ++f) {
    const TNavoSubdivisionControlFace& face = *faces[f];
    // The child count the face reports is printed beside the children listed below, so a
    // disagreement between the two is visible in the text.
    Append(out, "C%zu children=%d interior=", f, face.ChildCount());
    // The face holds its interior edges through smart pointers, while Edges walks plain ones, so
    // the addresses are copied out first.
    std::vector<const TNavoSubdivisionEdge*> interior;
    interior.reserve(face.InteriorEdges().size());
    for (const auto& edge : face.InteriorEdges()) interior.push_back(edge.get());
    numbers.Edges(out, interior);
    out += " control=";
    numbers.Edges(out, face.ControlEdges());
    out += " points=";
    numbers.Points(out, face.InteriorPoints());
    out += " box ";
    AppendCoordinate(out, face.Min());
    out += ' ';
    AppendCoordinate(out, face.Max());
    out += '\n';
    const auto& children = face.Children();
    for (size_t c = 0; c < children.size(); ++c) {
      const TNavoSubdivisionFace& child = *children[c];
      Append(out, "f%zu.%zu corners=", f, c);
      numbers.Points(out, child.Points());
      out += " sides=[";
      // A face has as many sides as corners, so the corner count bounds the loop for triangles and
      // quadrilaterals alike.
      for (int32_t k = 0; k < child.NumberOfpoints(); ++k) {
        if (k > 0) out += ' ';
        numbers.Edge(out, child.Side(k));
      }
      out += "] new=";
      numbers.Link(out, child.NewPoint());
      out += '\n';
    }
  }

  const auto& curves = S.ControlCurves();
  Append(out, "control curves %zu\n", curves.size());
  for (size_t i = 0; i < curves.size(); ++i) {
    TNavoSubdivisionControlCurve& curve = *curves[i];
    Append(out, "k%zu build=%d points=", i, curve.Build() ? 1 : 0);
    numbers.Points(out, curve.SubdividedPoints());
    out += " representatives=[";
    // Lists, for each control point of the curve, the point that stands for it at the current
    // level.
    for (int32_t j = 0; j < curve.NumberOfControlPoints(); ++j) {
      if (j > 0) out += ' ';
      numbers.Point(out, curve.Representative(j));
    }
    const TNavoSpline& spline = curve.Curve();
    Append(out, "] spline=%d knuckles=[", spline.NumberOfPoints());
    // The index cannot tell where a space belongs, since points without a knuckle are skipped:
    // knuckles at 3 and 7 must print as "[3 7]".
    bool first = true;
    for (int32_t j = 0; j < spline.NumberOfPoints(); ++j) {
      if (!spline.Knuckle(j)) continue;
      Append(out, first ? "%d" : " %d", j);
      first = false;
    }
    out += "]\n";
  }

  const auto& layers = S.Layers();
  // Layer boxes are printed whether or not the surface is built, unlike the box of the surface
  // above.
  Append(out, "layers %zu\n", layers.size());
  for (size_t i = 0; i < layers.size(); ++i) {
    Append(out, "l%zu box ", i);
    AppendCoordinate(out, layers[i]->Min());
    out += ' ';
    AppendCoordinate(out, layers[i]->Max());
    out += '\n';
  }
  return out;
}

}  // namespace navo::testnets
