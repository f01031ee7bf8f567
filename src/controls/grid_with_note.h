// A grid with a note under it: the note is plain, word-wrapped text, hidden until the
// window has something to say about the grid's figures (why a row is a dash, say).
#pragma once

#include <string>

class QLabel;
class QWidget;

namespace navo {

class TNavoForm;
class TNavoStringGrid;

struct TNavoGridWithNote {
  QWidget* Panel = nullptr;  // holds both; put it where the grid would go
  TNavoStringGrid* Grid = nullptr;
  QLabel* Note = nullptr;
};

// Creates the panel under Parent and registers the grid and the note with Form under
// their names, so that form translation and the tests find them as any other component.
TNavoGridWithNote AddGridWithNote(TNavoForm& Form, const std::string& GridName, const std::string& NoteName,
                                  QWidget* Parent);

}  // namespace navo
