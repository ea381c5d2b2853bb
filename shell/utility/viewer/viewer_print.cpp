#include "shell/utility/viewer/viewer_print.h"

#include "base/colours.h"
#include "host/dos/files.h"
#include "host/printer.h"
#include "shell/utility/viewer/viewer_scan.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/tui.h"
#include "tui/window.h"

namespace utility {
namespace {

using namespace base;

constexpr int kRowsPerPage = 55;
constexpr size_t kFlushAt = 64 * 1024;

// One print job: LPT1 opened for it and closed at its end, whatever way
// the printing ends.
struct PrintJob {
  PrintJob() = default;
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  ~PrintJob() {
    if (handle >= 0) dos::Close(handle);
  }
  int handle = -1;
  bool writeError = false;  // a write failed, or the printer was not ready at the start
  bool aborted = false;
  std::string pending;  // rows not yet handed to the printer
};

bool CheckPrinter(PrintJob& job) {
  int status = PrinterStatus();
  bool fault = job.writeError || status == 1 || status == 2 || status == 4;
  job.writeError = false;
  if (!fault) return true;
  job.aborted = true;
  tui::OpenWindow(19, 11, 59, 17, kWhite, kRed, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCentered(13, kYellow, kRed, "**** Printer Fault *****");
  tui::WriteCentered(15, kYellow, kRed, "Printing will be ABORTED");
  tui::WaitKey();
  tui::input.mouseButton = 0;
  tui::CloseWindow();
  return false;
}

// Hands the rows gathered so far to the printer.
void SendPending(PrintJob& job) {
  if (job.aborted || job.pending.empty()) return;
  size_t done = 0;
  if (job.handle < 0) job.writeError = true;
  if (job.handle >= 0 && dos::Write(job.handle, job.pending.data(), job.pending.size(), done) != 0)
    job.writeError = true;
  job.pending.clear();
  CheckPrinter(job);
}

void PrintLine(PrintJob& job, std::string_view text) {
  if (job.aborted) return;
  job.pending.append(text);
  job.pending.append("\r\n");
  if (job.pending.size() >= kFlushAt) SendPending(job);
}

// Ends the job; a command that fails at the end of its job is a fault too.
void EndJob(PrintJob& job) {
  SendPending(job);
  if (job.handle < 0) return;
  int error = dos::Close(job.handle);
  job.handle = -1;
  if (error != 0 && !job.aborted) {
    job.writeError = true;
    CheckPrinter(job);
  }
}

void PrintRows(const std::string& dosPath, PrintJob& job) {
  if (dos::Open("LPT1", dos::kOpenWrite, job.handle) != 0) job.handle = -1;
  RowScanner rows;
  if (rows.Open(dosPath)) {
    while (!job.aborted && rows.Next()) {
      std::string_view row = rows.Shown();
      if (row != "\x1a") PrintLine(job, row);  // DOS's end-of-file mark
    }
  }
  PrintLine(job, "\a");  // the printer's bell
  PrintLine(job, "\f");  // form feed: the page comes out
  EndJob(job);
}

// " A REMINDER " with the page count; false when the user cancels.
bool ConfirmPrinting(int pages) {
  tui::OpenWindow(18, 10, 61, 16, kLightGrey, kBrown, 7);
  tui::WriteCentered(10, kWhite, kBrown, " A REMINDER ");
  tui::WriteCentered(12, kYellow, kBrown, "* Make sure the printer is ready.");
  std::string word = pages == 1 ? " page." : " pages.";
  tui::WriteCentered(14, kYellow, kBrown,
                     "* The program will print " + std::to_string(pages) + word);
  tui::WriteCentered(16, kWhite, kBrown, " Press any key when ready... ");
  uint8_t key = tui::WaitKey();
  bool rightClick = key == 0 && tui::input.mouseButton == 2;
  tui::CloseWindow();
  if (key == tui::kKeyEsc || rightClick) {
    tui::input.mouseButton = 0;
    return false;
  }
  return true;
}

}  // namespace

int PrinterStatus() { return host::PrinterReady() ? 0 : 2; }

int AnnouncedPages(long long rows) {
  // An empty file still counts as one row.
  return static_cast<int>((rows > 0 ? rows : 1) / kRowsPerPage + 1);
}

void PrintDocument(ViewerState& v) {
  int pages = AnnouncedPages(CountRows(v.reader.Path()));
  v.pageTop = 0;
  v.resumeAt.reset();
  if (!ConfirmPrinting(pages)) return;
  PrintJob job;
  if (PrinterStatus() != 0) job.writeError = true;
  if (!CheckPrinter(job)) return;
  tui::OpenWindow(19, 12, 59, 14, kWhite, kLightGrey, 7);
  tui::WriteCentered(13, kRed, kLightGrey, "Printing List...");
  tui::Flush();
  PrintRows(v.reader.Path(), job);
  tui::CloseWindow();
}

}  // namespace utility
