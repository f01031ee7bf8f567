// Counts of records read from the surface's files, bounded by the bytes left so that a
// damaged count is rejected before anything is made for it; and the check that a whole
// block was read before it is taken over.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

class TNavoFileBuffer;

// Reads a count of records that take at least MinRecord bytes each; a count below zero
// or beyond what the rest of Source can hold throws, naming What is counted and Where.
int32_t ReadRecordCount(TNavoFileBuffer& Source, int32_t MinRecord, const std::string& What, const std::string& Where);

// Throws, naming Source's file (or "the data" for a buffer filled in memory) and Where,
// when a read from Source has run past its end: what was read is then incomplete.
void RefuseShortRead(const TNavoFileBuffer& Source, const std::string& Where);

}  // namespace navo
