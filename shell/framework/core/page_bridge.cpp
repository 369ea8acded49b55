#include "page_bridge.h"

namespace zf {

std::string_view bridge_script() {
    // Rejections carry the plain error text, whatever shape the channel gives them. The object is
    // frozen and fixed on the window, so page scripts cannot replace the way to the shell.
    return R"js((() => {
  if (window.__ZUNO_BRIDGE__ || !window.webkit || !window.webkit.messageHandlers.zuno) return;
  const channel = window.webkit.messageHandlers.zuno;
  const callbacks = new Map();
  let nextCallback = 1;
  const bridge = {
    invoke(cmd, args) {
      // A message that cannot be posted rejects like any other failure.
      return new Promise((resolve) => resolve(
        channel.postMessage({ cmd, args: args === undefined ? {} : args }))).then(
        (reply) => JSON.parse(reply),
        (error) => Promise.reject(typeof error === 'string' ? error
                                  : error && error.message !== undefined ? error.message
                                  : String(error)));
    },
    registerCallback(handler) {
      const id = nextCallback++;
      callbacks.set(id, handler);
      return id;
    },
    unregisterCallback(id) {
      callbacks.delete(id);
    },
    runCallback(id, data) {
      const handler = callbacks.get(id);
      if (handler) handler(data);
    },
  };
  Object.defineProperty(window, '__ZUNO_BRIDGE__', { value: Object.freeze(bridge) });
})();
)js";
}

Expected<BridgeMessage> parse_bridge_message(std::string_view message) {
    auto parsed = nlohmann::json::parse(message, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("cmd") || !parsed["cmd"].is_string())
        return Error{"a bridge message needs a command name"};
    nlohmann::json args = nlohmann::json::object();
    if (parsed.contains("args")) {
        if (!parsed["args"].is_object())
            return Error{"the arguments of command " + parsed["cmd"].get<std::string>() +
                         " must be an object"};
        args = std::move(parsed["args"]);
    }
    return BridgeMessage{parsed["cmd"].get<std::string>(), std::move(args)};
}

std::string event_delivery_script(std::uint64_t handler, std::string_view event, std::uint64_t id,
                                  const nlohmann::json& payload) {
    nlohmann::json data = {{"event", std::string(event)}, {"id", id}, {"payload", payload}};
    // ASCII-only JSON is valid script text whatever the payload holds.
    std::string text = data.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return "window.__ZUNO_BRIDGE__&&window.__ZUNO_BRIDGE__.runCallback(" + std::to_string(handler) +
           "," + text + ");";
}

}  // namespace zf
