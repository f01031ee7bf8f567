// The report logo the program carries: the ship of its own picture on white, made as a
// JPEG at start-up and registered as the resource "LOGO_JPG", which new preferences (and
// their reset) take as the logo at the top right of every report page.
#pragma once

#include <cstdint>
#include <vector>

namespace navo {

// 600 x 300 pixels: one inch wide and half an inch high on the printed page.
inline constexpr int32_t kReportLogoWidth = 600;
inline constexpr int32_t kReportLogoHeight = 300;

// The logo as the bytes of a JPEG file; empty when it cannot be encoded.
std::vector<uint8_t> ReportLogoJpeg();
// Registers the logo under "LOGO_JPG"; before any model (and its preferences) is made.
void RegisterReportLogo();

}  // namespace navo
