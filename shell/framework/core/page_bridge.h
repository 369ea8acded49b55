#pragma once
// The page's side of the bridge and what travels over it. A page sends {cmd, args} through the
// backend's message channel and gets back the reply's JSON text or an error text; events reach
// the page as script that runs the callback a listener registered.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "result.h"

namespace zf {

// The name of the message channel the bridge script posts to (messageHandlers.zuno there).
inline constexpr std::string_view kBridgeChannel = "zuno";

// Script run in every page before the page's own: defines window.__ZUNO_BRIDGE__.
std::string_view bridge_script();

struct BridgeMessage {
    std::string command;
    nlohmann::json args;  // a JSON object
};

// A page's message; anything but {cmd: text, args?: object} is an error.
Expected<BridgeMessage> parse_bridge_message(std::string_view message);

// Script that hands {event, id, payload} to the page's callback `handler`.
std::string event_delivery_script(std::uint64_t handler, std::string_view event, std::uint64_t id,
                                  const nlohmann::json& payload);

}  // namespace zf
