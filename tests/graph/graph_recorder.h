// The recording canvas a graph draws on in the tests, to read back what it drew.
#pragma once

#include "graph/graph.h"
#include "platform/recording_canvas.h"

namespace navo {

inline TRecordingCanvas& Recorder(TNavoGraph& graph) { return dynamic_cast<TRecordingCanvas&>(graph.Canvas()); }

}  // namespace navo
