/*
 * Replays a range of report pages onto one print job, each at its own scale, as pages can differ
 * in size.
 */
#include "report/report_print.h"

#include <algorithm>

namespace navo {

double PrintScaleOnto(int32_t Width, int32_t Height, const TPrinterPage& Paper) {
  if (Width <= 0 || Height <= 0 || Paper.Width <= 0 || Paper.Height <= 0) return 1.0;
  // The tighter side decides: 800 × 1000 on paper of 1600 × 1500 gives 2 and 1.5, so 1.5.
  return std::min(static_cast<double>(Paper.Width) / Width, static_cast<double>(Paper.Height) / Height);
}

bool PrintReport(const std::vector<std::unique_ptr<TReportPage>>& Pages, int32_t FromPage, int32_t ToPage,
                 TPrinter& Printer, const std::string& Title) {
  const int32_t count = static_cast<int32_t>(Pages.size());
  // Keeps the index page - 1 below from going negative.
  FromPage = std::max(FromPage, 1);
  ToPage = std::min(ToPage, count);
  if (FromPage > ToPage) return false;
  std::unique_ptr<TPrintJob> job = Printer.BeginJob(Title);
  if (!job) return false;
  const TPrinterPage paper = Printer.Page();
  for (int32_t page = FromPage; page <= ToPage; ++page) {
    const TReportPage& source = *Pages[static_cast<size_t>(page - 1)];
    source.Replay(job->Canvas(), PrintScaleOnto(source.Width(), source.Height(), paper));
    // A new sheet is asked for only between pages, so none is started after the last.
    if (page < ToPage && !job->NewPage()) return false;
  }
  return job->Finish();
}

}  // namespace navo
