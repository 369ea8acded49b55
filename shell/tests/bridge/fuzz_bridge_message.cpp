// libFuzzer target: any bytes a page may post are either refused or read as a command name with
// an object of arguments, and the event script built from what was read stays one call.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/page_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view message(reinterpret_cast<const char*>(data), size);
    auto parsed = zf::parse_bridge_message(message);
    if (!parsed.is_ok()) return 0;
    if (!parsed.value().args.is_object()) std::abort();
    // What the page sent comes back to it only as JSON data inside the delivery call.
    std::string script =
        zf::event_delivery_script(1, parsed.value().command, 2, parsed.value().args);
    std::string_view prefix = "window.__ZUNO_BRIDGE__&&window.__ZUNO_BRIDGE__.runCallback(1,";
    if (!script.starts_with(prefix) || !script.ends_with(");")) std::abort();
    std::string_view data_text(script.data() + prefix.size(), script.size() - prefix.size() - 2);
    auto data_json = nlohmann::json::parse(data_text, nullptr, false);
    if (data_json.is_discarded() || data_json["payload"] != parsed.value().args) std::abort();
    for (char c : data_text)
        if (static_cast<unsigned char>(c) >= 0x80) std::abort();  // ASCII only, U+2028 escaped
    return 0;
}
