// The built-in English user strings, in ascending order of number.
// Add rows in order; every text exactly as the suite shows it.
#include "foundation/user_strings_table.h"

#include <iterator>

namespace navo {

namespace {
constexpr TUserstring kRows[] = {
    {1, "Downflooding angle"},
    {33, "Layer"},
    {113, "This file was created with a later version of Vantrelia!"},
    {114, "This is not a valid Vantrelia part file!"},
    {188, "It cannot be opened with this version"},
    {189, "This is not a valid Vantrelia file!"},
    {192, "Error reading from file"},
    {198, "Part"},
    {200, "Not all points could be added while collapsing edge"},
    {201, "Could not find edge"},
    {202, "Edge already exists"},
    {203, "No meshdata could be imported"},
    {204, "Unknown fileversion"},
    {205, "Value must be between"},
    {206, "and"},
    {207, "is no valid numeric input"},
    {222, "Invalid value"},
    {410, "Unknown unit type!"},
    {513, "Warning"},
    {514, "Error"},
    {515, "Information"},
    {516, "Confirmation"},
    {517, "Yes"},
    {518, "No"},
    {519, "Cancel"},
    {520, "Ok"},
    {521, "Abort"},
    {522, "Help"},
    {523, "Retry"},
    {524, "Ignore"},
    {614, "Operation not allowed"},
    {850, "Container type"},
    {860, "Freeboard"},
    {1062, "Summary of bending moments and shear forces"},
};
}  // namespace

std::span<const TUserstring> UserStringTable() { return {std::begin(kRows), std::end(kRows)}; }

}  // namespace navo
