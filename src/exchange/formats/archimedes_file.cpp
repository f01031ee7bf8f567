/*
 * Turns a hull's sections into the text of two export formats, one made of plain lines and one of
 * XML. Both writers put the header fields first and then a block per section in the order given,
 * with points from MirroredSection, so the two files describe the same outline. Coordinates are
 * written by Compact with 4 decimals, station positions by Fixed4. Nothing is validated or saved
 * here; the caller gets the text or the lines back.
 */
#include "exchange/formats/archimedes_file.h"

#include "exchange/formats/xml_document.h"
#include "geometry/formatting.h"
#include "platform/number_format.h"

namespace navo {

namespace {

// FormatValueCompact delivers its text through a reference; this wrapper returns it, so it can
// stand inside the line lists below.
std::string Compact(int32_t Decimals, float Value) {
  std::string text;
  FormatValueCompact(Decimals, text, Value);
  return text;
}

std::string Fixed4(float Value) { return FormatFixed(Value, 7, 4); }

// A banner line: the text framed by "**" in 63 characters.
std::string BannerLine(const std::string& Text) { return "**" + PadRight(Text, 59) + "**"; }

// The points mirrored: top to bottom on the negative side, then up again without the
// keel point twice.
std::vector<T3DCoordinate> MirroredSection(const std::vector<T3DCoordinate>& Points) {
  // Half-breadths 0, 2, 3 from the keel up come out as -3, -2, 0, 2, 3: n points become 2n - 1. An
  // empty section stays empty, as neither loop runs.
  std::vector<T3DCoordinate> out;
  // The test comes before the decrement, so the unsigned index runs from the last point down to 0
  // without wrapping.
  for (size_t i = Points.size(); i-- > 0;) out.push_back({Points[i].X, -Points[i].Y, Points[i].Z});
  // Point 0 was written by the first loop with its Y negated and is not repeated, which relies on
  // it lying on the centre plane.
  for (size_t i = 1; i < Points.size(); ++i) out.push_back(Points[i]);
  return out;
}

}  // namespace

std::string ArchimedesSingleBodyText(const TNavoArchimedesHull& Hull) {
  // As wide as a banner line: 2 + 59 + 2 characters.
  const std::string stars(63, '*');
  std::vector<std::string> lines = {stars,
                                    BannerLine(""),
                                    BannerLine("     Appendage Hydrostatics Generator"),
                                    BannerLine("     Version 1.0.1"),
                                    BannerLine("     Input file for the appendage hydrostatics program"),
                                    BannerLine("     Please visit the website for updates and new versions "),
                                    BannerLine(""),
                                    BannerLine("     Sections mirrored to both sides of the centre plane"),
                                    BannerLine(" File generated with Vantrelia"),
                                    stars,
                                    "APPENDAGE_NAME",
                                    Hull.Name,
                                    "AP",
                                    "0.0",
                                    "FP",
                                    Compact(4, Hull.Length),
                                    "DENSITY",
                                    Compact(3, Hull.Density),
                                    "NUMBER_OF_FRAMES",
                                    std::to_string(Hull.Sections.size()),
                                    "***START_OF_FRAME_INFORMATION***"};
  // Frames are numbered from 0, so the last FRAME_INDEX is one less than NUMBER_OF_FRAMES.
  for (size_t k = 0; k < Hull.Sections.size(); ++k) {
    const TNavoArchimedesSection& s = Hull.Sections[k];
    // Mirrored before the block is written, because NUMBER_OF_COORDINATES must give the mirrored
    // count: 10 stored points are announced as 19.
    const std::vector<T3DCoordinate> points = MirroredSection(s.Points);
    // The bare literals are wrapped in std::string because a braced list in a range-for needs
    // elements of a single type.
    for (const std::string& line : {"FRAME_INDEX: " + std::to_string(k), std::string("FRAME_NAME"),
                                    "Frame @ Y= " + Fixed4(s.X), std::string("FRAME_Y"), Fixed4(s.X),
                                    std::string("NUMBER_OF_COORDINATES"), std::to_string(points.size()),
                                    std::string("***START_OF_ORDINATES***")})
      lines.push_back(line);
    // Y and Z take a line each, so a section has twice as many ordinate lines as its announced
    // count. The point's own X is not written; the section's X stands for all of them.
    for (const T3DCoordinate& p : points) {
      lines.push_back(Compact(4, p.Y));
      lines.push_back(Compact(4, p.Z));
    }
    lines.push_back("***END_OF_ORDINATES***");
  }
  lines.push_back("***END_OF_FILE***");
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::vector<std::string> ArchimedesMultiBodyLines(const TNavoArchimedesHull& Hull) {
  // One draught is written to all three marks, so the hull is described on an even keel.
  const std::string length = Compact(4, Hull.Length), draft = Compact(4, Hull.Draft);
  // The declaration comes first, without a blank before it: XML parsers refuse it later.
  std::vector<std::string> lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>",
                                    "<HULL>",
                                    "<HULL_NAME>",
                                    XmlEscape(Hull.Name),
                                    "</HULL_NAME>",
                                    "<DENSITY> " + Compact(3, Hull.Density) + " </DENSITY>",
                                    "<AP> 0.0 </AP>",
                                    "<FP> " + length + " </FP>",
                                    "<FWD_DRAUGHT_MARK> " + draft + " </FWD_DRAUGHT_MARK>",
                                    "<MID_DRAUGHT_MARK> " + draft + " </MID_DRAUGHT_MARK>",
                                    "<AFT_DRAUGHT_MARK> " + draft + " </AFT_DRAUGHT_MARK>",
                                    "<APPENDAGE_COUNT> 1 </APPENDAGE_COUNT>",
                                    "<APPENDAGE>",
                                    "<APPENDAGE_NAME>",
                                    "Main Hull",
                                    "</APPENDAGE_NAME>",
                                    "<ACTIVE> 1 </ACTIVE>",
                                    "<FREE_FLOODING> 0 </FREE_FLOODING>",
                                    "<APPENDAGE_COLOUR> 0 </APPENDAGE_COLOUR>",
                                    "<SECTION_COUNT> " + std::to_string(Hull.Sections.size()) + " </SECTION_COUNT>"};
  for (const TNavoArchimedesSection& s : Hull.Sections) {
    const std::vector<T3DCoordinate> points = MirroredSection(s.Points);
    // The model's X is this format's Y: the station position goes into both SECTION_NAME and
    // YCOORD.
    for (const std::string& line :
         {std::string("<SECTION>"), std::string("<SECTION_NAME>"), Fixed4(s.X), std::string("</SECTION_NAME>"),
          "<YCOORD> " + Fixed4(s.X) + " </YCOORD>", "<OFFSET_COUNT> " + std::to_string(points.size()) + " </OFFSET_COUNT>",
          std::string("<OFFSETS>")})
      lines.push_back(line);
    // Here both coordinates share a line, so the number of lines equals OFFSET_COUNT.
    for (const T3DCoordinate& p : points) lines.push_back(Compact(4, p.Y) + " " + Compact(4, p.Z));
    lines.push_back("</OFFSETS>");
    lines.push_back("</SECTION>");
  }
  lines.push_back("</APPENDAGE>");
  lines.push_back("</HULL>");
  return lines;
}

}  // namespace navo
