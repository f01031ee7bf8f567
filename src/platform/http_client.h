// Fetching a file over HTTPS into memory, as the online update needs it: bounded in size
// and time, with progress and abort through atomics so that a transfer on a worker thread
// can be watched and stopped from the user-interface thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace navo {

struct THttpRequest {
  std::string Url;
  // More bytes than this end the transfer with hrTooLarge.
  int64_t MaxBytes = 0;
  // Certificate authorities to trust besides the system's; "" for the system's alone.
  std::string CaFile;
  // Connecting, and then any 10 seconds below LowSpeedBytes per second, end the transfer.
  int32_t ConnectTimeoutSeconds = 30;
  int32_t LowSpeedSeconds = 30;
  int32_t LowSpeedBytes = 1;
  // The whole transfer, connecting included, ends after this many seconds; 0 for no end.
  // A server that sends just above the low speed would otherwise hold it for ever.
  int32_t TotalSeconds = 0;
};

// Watched and set from other threads while a transfer runs.
struct THttpProgress {
  std::atomic<int64_t> Received{0};
  std::atomic<int64_t> Expected{0};
  std::atomic<bool> Abort{false};
};

enum THttpResult {
  hrOk,
  hrNoContact,   // no connection was made
  hrIncomplete,  // the transfer ended before all bytes came
  hrAborted,
  hrHttpError,   // the server answered with an error status
  hrTooLarge,
  hrRefused,     // not HTTPS, also after a redirect, or a certificate that does not hold
  hrTimedOut,
  hrNoClient,    // the HTTP library could not start
};

struct THttpResponse {
  THttpResult Result = hrNoContact;
  int32_t Status = 0;
  // A connection was made and the transfer started.
  bool Started = false;
  std::vector<uint8_t> Body;
  // What went wrong in the HTTP library's own words, without addresses or credentials;
  // empty where the client refused before the library was asked (a refused address,
  // hrNoClient), so the caller says it in the user's language.
  std::string Error;
};

class THttpClient {
 public:
  virtual ~THttpClient() = default;
  // Blocks until the transfer ends; Progress may be watched meanwhile.
  virtual THttpResponse Get(const THttpRequest& Request, THttpProgress& Progress) = 0;
};

// Url without the user name and password it may carry ("https://user:pw@host/" gives
// "https://host/"), for texts that are shown or logged.
std::string UrlWithoutCredentials(const std::string& Url);

}  // namespace navo
