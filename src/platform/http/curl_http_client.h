// The HTTP client on libcurl: HTTPS only, also for redirects, peer and host verified,
// error statuses as failures, bounded size and time; proxies come from the environment
// (https_proxy, no_proxy) as libcurl reads them.
#pragma once

#include <memory>

#include "platform/http_client.h"

namespace navo {

std::unique_ptr<THttpClient> MakeCurlHttpClient();

}  // namespace navo
