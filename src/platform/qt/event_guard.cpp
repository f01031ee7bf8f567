/*
 * Turns an escaped exception into an error box: both entry points pass their text to one helper,
 * which swallows failures while showing it.
 */
#include "platform/qt/event_guard.h"

#include "platform/message_box.h"
#include "platform/platform_texts.h"
#include "platform/ui.h"

namespace navo {

namespace {

void ShowGuardedText(const std::string& message) noexcept {
  try {
    ShowMessageBox(HandlerExceptionText(message), TMessageBoxButtons::Ok, TMessageBoxIcon::Error);
  } catch (...) {
    // Showing the message failed as well; there is nobody left to tell.
  }
}

}  // namespace

std::string HandlerExceptionText(const std::string& message) {
  if (message.empty()) return message;
  const unsigned char last = static_cast<unsigned char>(message.back());
  // Compared unsigned, so a message ending in a UTF-8 byte of 0x80 or above gets its full stop
  // too.
  if (last > static_cast<unsigned char>('.')) return message + ".";
  return message;
}

void ShowHandlerException(const std::exception& error) noexcept { ShowGuardedText(error.what()); }

void ShowUnknownHandlerException() noexcept { ShowGuardedText(PlatformText(6310)); }

}  // namespace navo
