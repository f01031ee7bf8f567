// An exception that escapes an event handler is shown in a message box and the program
// goes on, as the suite's application-wide handler always did. Handlers connected to
// signals are wrapped with GuardedHandler; event handlers are covered by
// TNavoApplication::notify.
#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace navo {

// The text shown for an escaped exception: its message, with "." added when the last
// character sorts after "." (so "Done!" stays as it is).
std::string HandlerExceptionText(const std::string& message);

// Shows the exception in the platform's message box (error icon, OK) with the
// application's title as caption. Never throws.
void ShowHandlerException(const std::exception& error) noexcept;
void ShowUnknownHandlerException() noexcept;

// Runs handler(args...) and turns an escaping exception into a message box.
template <class F, class... Args>
void RunGuarded(F&& handler, Args&&... args) noexcept {
  try {
    std::invoke(std::forward<F>(handler), std::forward<Args>(args)...);
  } catch (const std::exception& error) {
    ShowHandlerException(error);
  } catch (...) {
    ShowUnknownHandlerException();
  }
}

// Wraps a callable for QObject::connect: the wrapper takes the arguments the callable
// takes (Qt drops the signal's surplus arguments) and never lets an exception out.
template <class F>
auto GuardedHandler(F handler) {
  return [handler = std::move(handler)](auto&&... args) mutable -> void
           requires std::invocable<F&, decltype(args)...>
  { RunGuarded(handler, std::forward<decltype(args)>(args)...); };
}

}  // namespace navo
