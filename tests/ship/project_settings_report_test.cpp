// The project-settings section of reports: read alike by our parser and Python's, with
// the project's texts kept as text and the hull's own length and beam beside the
// project's dimensions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ship/project_settings_report.h"
#include "ship/ship.h"
#include "support/box_hull.h"
#include "platform/ui.h"
#include "support/html_judge.h"

namespace navo {
namespace {

TEST(ProjectSettingsReport, ReadsAsPythonReadsItWithTheHullsDimensions) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  test::BuildCreasedBoxBarge(ship, 40.0f, 8.0f, 4.0f);
  TNavoProjectSettings& project = ship.ProjectSettings();
  project.SetProjectDraft(2.0f);
  project.SetProjectName("Barge <b>12</b> & Co");
  project.SetProjectDesigner("Yard <i>");
  project.SetProjectComment("");
  project.SetProjectFileCreatedBy("J. Smith");
  ship.SetFilename("/ships/work/barge.nbm");

  THTMLStringArray lines{"<html>", "<body>"};
  SaveProjectSettingsToHTML(ship, lines);
  lines.push_back("</body>");
  lines.push_back("</html>");
  test::ExpectSameAsPython(lines, "project_settings");

  const test::TParseEvents ours = test::OurEvents(lines);
  // The user's texts stay text: bold is only the 13 labels, italics only the 7 units.
  EXPECT_EQ(std::count(ours.Tags.begin(), ours.Tags.end(), "b"), 13);
  EXPECT_EQ(std::count(ours.Tags.begin(), ours.Tags.end(), "i"), 7);
  EXPECT_EQ(std::count(ours.Tags.begin(), ours.Tags.end(), "table"), 2);
  EXPECT_EQ(std::count(ours.Tags.begin(), ours.Tags.end(), "hr"), 1);
  for (const char* words : {"Barge <b>12</b> & Co", "Designer Yard <i>", "Created by J. Smith", "Filename barge.nbm",
                            "Length over all 40.000", "Maximum beam 8.000", "Design draught 2.000",
                            "Relative water density 1.025"})
    EXPECT_NE(ours.Words.find(words), std::string::npos) << words << " in " << ours.Words;
}

}  // namespace
}  // namespace navo
