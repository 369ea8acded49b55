#pragma once
// The page's side of the bridge and what travels over it. A page sends {cmd, args} through the
// backend's message channel and gets back the reply's JSON text or an error text; events reach
// the page as script that runs the callback a listener registered.
//
// The channel itself is never within reach of the page's scripts or of any frame: the backend
// keeps it in a script world of its own in the top frame of the application's own content, and
// hands the page one end of a message port (see bridge_script).

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "result.h"

namespace zf {

// The name of the message channel the backend's relay posts to.
inline constexpr std::string_view kBridgeChannel = "zuno";

// The desktop platform the program runs on, as the page's bridge tells it ("linux",
// "windows"). The platform's own file says (desktop_platform_linux.cpp).
std::string_view desktop_platform();

// Script run in the top frame of the application's own pages before the page's own scripts:
// defines window.__ZUNO_BRIDGE__, whose `platform` is desktop_platform(). Its commands travel over the message port that the backend's
// relay posts to this same window as {zunoBridgePort: true}; each call is {id, cmd, args} and is
// answered on the port by {id, ok, value | error}.
std::string bridge_script();

// `script` with every "@ORIGIN@" written as a script string literal of the content's origin.
std::string with_content_origin(std::string_view script);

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
