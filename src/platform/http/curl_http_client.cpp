/*
 * Runs one blocking GET per call on its own libcurl handle and turns the outcome into a
 * THttpResponse. While curl_easy_perform runs, libcurl calls WriteBody for arriving data and
 * TransferInfo for progress; both reach the response body and the caller's atomics through a
 * TTransfer on Get's stack. Afterwards Classify combines libcurl's code with what was noted during
 * the transfer, and a body is handed out only with hrOk.
 */
#include "platform/http/curl_http_client.h"

#include <curl/curl.h>

#include <mutex>

namespace navo {

namespace {

struct TTransfer {
  THttpProgress* Progress = nullptr;
  std::vector<uint8_t>* Body = nullptr;
  int64_t MaxBytes = 0;
  bool TooLarge = false;
};

size_t WriteBody(char* Data, size_t Size, size_t Count, void* User) {
  auto* transfer = static_cast<TTransfer*>(User);
  const size_t bytes = Size * Count;
  // Checked before the insert, so a block that would pass the limit is refused whole: with
  // MaxBytes 100 and 90 held, 11 more end the transfer. TooLarge lets Classify tell this write
  // error from others.
  if (static_cast<int64_t>(transfer->Body->size() + bytes) > transfer->MaxBytes) {
    transfer->TooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer->Body->insert(transfer->Body->end(), Data, Data + bytes);
  transfer->Progress->Received.store(static_cast<int64_t>(transfer->Body->size()));
  return bytes;
}

int TransferInfo(void* User, curl_off_t Total, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<TTransfer*>(User);
  // The total is 0 while the length is unknown, and Expected then keeps the 0 set by Get.
  if (Total > 0) transfer->Progress->Expected.store(Total);
  return transfer->Progress->Abort.load() ? 1 : 0;  // non-zero aborts the transfer
}

class TCurlHttpClient final : public THttpClient {
 public:
  THttpResponse Get(const THttpRequest& Request, THttpProgress& Progress) override {
    static std::once_flag initialised;
    // Runs once per process, even when several threads make their first request together.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    THttpResponse response;
    if (Request.Url.rfind("https://", 0) != 0) {
      response.Result = hrRefused;
      return response;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
      response.Result = hrNoClient;
      return response;
    }
    TTransfer transfer{&Progress, &response.Body, Request.MaxBytes};
    Progress.Received.store(0);
    Progress.Expected.store(0);
    curl_easy_setopt(curl, CURLOPT_URL, Request.Url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // The prefix test above sees only the first address; this holds redirect targets to HTTPS as
    // well.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!Request.CaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, Request.CaFile.c_str());
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Stops early when the server announces too large a size; WriteBody covers lengths that are
    // not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Request.MaxBytes));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(Request.ConnectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(Request.LowSpeedBytes));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(Request.LowSpeedSeconds));
    if (Request.TotalSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(Request.TotalSeconds));
    // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default; without this line TransferInfo would not run and Abort
    // would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, TransferInfo);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    double connectTime = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME, &connectTime);
    curl_easy_cleanup(curl);
    response.Status = static_cast<int32_t>(status);
    // A connection that drops before any answer has status 0 and no body, but a connect time above
    // 0, so it ends as hrIncomplete rather than hrNoContact.
    response.Started = status != 0 || !response.Body.empty() || connectTime > 0;
    // libcurl's own texts name no address or credential, unlike its error buffer.
    response.Error = code == CURLE_OK ? "" : curl_easy_strerror(code);
    response.Result = Classify(code, transfer.TooLarge, response.Started);
    if (response.Result != hrOk) response.Body.clear();
    return response;
  }

 private:
  static THttpResult Classify(CURLcode Code, bool TooLarge, bool Started) {
    switch (Code) {
      case CURLE_OK: return hrOk;
      case CURLE_ABORTED_BY_CALLBACK: return hrAborted;
      case CURLE_HTTP_RETURNED_ERROR: return hrHttpError;
      case CURLE_FILESIZE_EXCEEDED: return hrTooLarge;
      case CURLE_WRITE_ERROR: return TooLarge ? hrTooLarge : hrIncomplete;
      case CURLE_UNSUPPORTED_PROTOCOL:
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_SSL_CONNECT_ERROR: return hrRefused;
      case CURLE_OPERATION_TIMEDOUT: return hrTimedOut;
      default: return Started ? hrIncomplete : hrNoContact;
    }
  }
};

}  // namespace

std::unique_ptr<THttpClient> MakeCurlHttpClient() { return std::make_unique<TCurlHttpClient>(); }

}  // namespace navo
