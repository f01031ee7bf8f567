// The small files that carry one kind of the model's data after their version byte:
// background images (*.vbi), marker curves (*.mrk) and wind silhouettes (*.vws). The
// records are those of the model file at the buffer's version. Readers take the whole
// file into new objects first and throw for one that cannot serve, so the model only
// changes when a complete file was read.
#pragma once

#include <memory>
#include <vector>

namespace navo {

class TNavoBackgroundImageData;
class TNavoFileBuffer;
class TNavoShip;
class TNavoSpline;
class TNavoWindSilhouette;

void WriteBackgroundImages(TNavoShip& Ship, TNavoFileBuffer& Destination);
// The images of Source, owned by Ship but not yet in its list.
std::vector<std::unique_ptr<TNavoBackgroundImageData>> ReadBackgroundImages(TNavoShip& Ship, TNavoFileBuffer& Source);

void WriteMarkerCurves(TNavoShip& Ship, TNavoFileBuffer& Destination);
std::vector<std::unique_ptr<TNavoSpline>> ReadMarkerCurves(TNavoFileBuffer& Source);

void WriteWindSilhouettes(TNavoShip& Ship, TNavoFileBuffer& Destination);
// The silhouettes of Source, owned by Ship but not yet in its list.
std::vector<std::unique_ptr<TNavoWindSilhouette>> ReadWindSilhouettes(TNavoShip& Ship, TNavoFileBuffer& Source);

}  // namespace navo
