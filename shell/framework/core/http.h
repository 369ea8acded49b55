#pragma once
// A response the framework hands to the web view for a request to the app's own scheme.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zf {

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;
};

}  // namespace zf
