// The printer as the suite sees it: whether one is installed, the printable page of the
// chosen one in dots with its resolution, and print jobs that hand out one canvas per
// page. The Qt implementation (platform/qt/qt_printer.h) prints through the system's
// printers or into a PDF file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/canvas.h"

namespace navo {

struct TPrinterPage {
  int32_t Width = 0;  // printable size in dots
  int32_t Height = 0;
  int32_t HorResolution = 300;  // dots per inch
  int32_t VertResolution = 300;
};

class TPrintJob {
 public:
  virtual ~TPrintJob() = default;
  // The canvas of the page being printed, in dots of the printable page.
  virtual TCanvas& Canvas() = 0;
  // Ends the current page and starts the next; false when the job failed.
  virtual bool NewPage() = 0;
  // Ends the job; false when it failed.
  virtual bool Finish() = 0;
};

class TPrinter {
 public:
  virtual ~TPrinter() = default;
  // False when the system has no printer to print on.
  virtual bool Installed() const = 0;
  virtual TPrinterPage Page() const = 0;
  // Starts a job on the first page; none when it cannot start.
  virtual std::unique_ptr<TPrintJob> BeginJob(const std::string& Title) = 0;
};

}  // namespace navo
