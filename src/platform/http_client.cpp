/*
 * Cuts the user name and password out of a URL by plain text search.
 */
#include "platform/http_client.h"

namespace navo {

std::string UrlWithoutCredentials(const std::string& Url) {
  const size_t scheme = Url.find("://");
  if (scheme == std::string::npos) return Url;
  const size_t hostStart = scheme + 3;
  const size_t hostEnd = Url.find_first_of("/?#", hostStart);
  // The last '@' before the path counts; one in the path stays.
  const size_t at = Url.rfind('@', hostEnd == std::string::npos ? Url.size() : hostEnd);
  if (at == std::string::npos || at < hostStart) return Url;
  return Url.substr(0, hostStart) + Url.substr(at + 1);
}

}  // namespace navo
