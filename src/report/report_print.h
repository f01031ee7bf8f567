// Printing laid-out report pages: each page replayed onto the printer's page, scaled
// uniformly so that it fits the paper whatever page size it was laid out for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/printing.h"
#include "report/report_page.h"

namespace navo {

// The scale that fits a page of Width × Height onto Paper.
double PrintScaleOnto(int32_t Width, int32_t Height, const TPrinterPage& Paper);

// Prints pages FromPage .. ToPage (1-based; ToPage is lowered to the page count). An
// empty range starts no job. False when nothing was printed or the job failed.
bool PrintReport(const std::vector<std::unique_ptr<TReportPage>>& Pages, int32_t FromPage, int32_t ToPage,
                 TPrinter& Printer, const std::string& Title);

}  // namespace navo
