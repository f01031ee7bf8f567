// What a computation has to tell the user, kept for the caller instead of shown: the
// kernel runs on worker threads and never touches the UI host, so the command or window
// that started the work shows these texts on the GUI thread.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace navo {

enum class TNavoNoticeKind { Error, Warning };

struct TNavoNotice {
  std::string Text;
  TNavoNoticeKind Kind = TNavoNoticeKind::Error;
  // A stored value outside its range was taken as its default: what a reader of a file
  // from elsewhere refuses by, whatever language the text is in.
  bool ReadAsDefault = false;
  friend bool operator==(const TNavoNotice&, const TNavoNotice&) = default;
};

// The texts in the order they arose, each once: work that meets the same fault many
// times (a missing edge in every damaged face) leaves one notice for it.
class TNavoNotices {
 public:
  void Add(std::string Text, TNavoNoticeKind Kind = TNavoNoticeKind::Error) { Add(TNavoNotice{std::move(Text), Kind}); }
  void Add(TNavoNotice Notice) {
    if (std::find(FItems.begin(), FItems.end(), Notice) == FItems.end()) FItems.push_back(std::move(Notice));
  }
  // Takes over what Source noted, leaving it none (work done on a scratch object).
  void TakeFrom(TNavoNotices& Source) {
    for (TNavoNotice& notice : Source.Take()) Add(std::move(notice));
  }
  const std::vector<TNavoNotice>& Items() const { return FItems; }
  bool Empty() const { return FItems.empty(); }
  void Clear() { FItems.clear(); }
  // Hands the notices over and leaves none.
  std::vector<TNavoNotice> Take() { return std::exchange(FItems, {}); }

 private:
  std::vector<TNavoNotice> FItems;
};

}  // namespace navo
