/*
 * Builds the script that gives a page its bridge, checks the messages that come back from it, and
 * writes the script that delivers events to it. A command waits in the page for the message port,
 * goes out under a call id and is settled by the reply with that id. On this side
 * parse_bridge_message turns a message into a command name and an argument object. Events take
 * another path: event_delivery_script calls runCallback with the number that registerCallback gave
 * out.
 */
#include "page_bridge.h"

#include "context.h"

namespace zf {

// Copies the text between marks and puts the quoted origin in place of each mark. In "a=@ORIGIN@;"
// the mark is found at 2, so "a=" and the literal are appended, the search resumes at 10, and the
// final append adds ";". The origin is quoted without escaping, so it must hold no quote or
// backslash.
std::string with_content_origin(std::string_view script) {
    constexpr std::string_view kMark = "@ORIGIN@";
    const std::string literal = "'" + std::string(kContentOrigin) + "'";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = script.find(kMark, from)) != std::string_view::npos;
         from = at + kMark.size())
        out.append(script.substr(from, at - from)).append(literal);
    return out.append(script.substr(from));
}

// Calls made before the port arrives are not lost: invoke chains on the port promise, which
// takePort resolves once. Replies may come in any order, since each is matched by id and its entry
// is removed first, so a repeated reply finds nothing. A successful reply must be JSON text,
// because invoke parses it.
std::string bridge_script() {
    // The port is taken only from a message that the engine says this window posted to itself at
    // the origin of the application's content: a frame cannot pass itself off as the relay.
    // Rejections carry the plain error text, whatever shape the channel gives them. The object is
    // frozen and fixed on the window, so page scripts cannot replace the way to the shell.
    std::string script = with_content_origin(R"js((() => {
  const origin = @ORIGIN@;
  if (window.__ZUNO_BRIDGE__ || window !== window.top || location.origin !== origin) return;
  const callbacks = new Map();
  let nextCallback = 1;
  const calls = new Map();
  let nextCall = 1;
  let portReady;
  const port = new Promise((resolve) => { portReady = resolve; });
  const takePort = (event) => {
    if (event.source !== window || event.origin !== origin || !event.isTrusted ||
        !event.data || event.data.zunoBridgePort !== true || event.ports.length !== 1) return;
    event.stopImmediatePropagation();
    window.removeEventListener('message', takePort, true);
    const channel = event.ports[0];
    channel.onmessage = ({ data }) => {
      const call = data && calls.get(data.id);
      if (!call) return;
      calls.delete(data.id);
      if (data.ok) call.resolve(data.value);
      else call.reject(data.error);
    };
    portReady(channel);
  };
  window.addEventListener('message', takePort, true);
  const errorText = (error) => typeof error === 'string' ? error
    : error && error.message !== undefined ? error.message : String(error);
  const bridge = {
    platform: @PLATFORM@,
    invoke(cmd, args) {
      // A message that cannot be posted rejects like any other failure.
      return port.then((channel) => new Promise((resolve, reject) => {
        const id = nextCall++;
        calls.set(id, { resolve, reject });
        try {
          channel.postMessage({ id, cmd, args: args === undefined ? {} : args });
        } catch (error) {
          calls.delete(id);
          throw error;
        }
      })).then((reply) => JSON.parse(reply), (error) => Promise.reject(errorText(error)));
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
)js");
    // Only the first mark is replaced, and the script must contain it: with none, find gives npos
    // and replace throws.
    constexpr std::string_view kMark = "@PLATFORM@";
    return script.replace(script.find(kMark), kMark.size(),
                          "'" + std::string(desktop_platform()) + "'");
}

Expected<BridgeMessage> parse_bridge_message(std::string_view message) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next check.
    auto parsed = nlohmann::json::parse(message, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("cmd") || !parsed["cmd"].is_string())
        return Error{"a bridge message needs a command name", ErrorKind::invalid_argument};
    // Absent arguments become an empty object, so {"cmd":"x"} is accepted, while an explicit null
    // is refused below.
    nlohmann::json args = nlohmann::json::object();
    if (parsed.contains("args")) {
        if (!parsed["args"].is_object())
            return Error{"the arguments of command " + parsed["cmd"].get<std::string>() +
                             " must be an object",
                         ErrorKind::invalid_argument};
        args = std::move(parsed["args"]);
    }
    return BridgeMessage{parsed["cmd"].get<std::string>(), std::move(args)};
}

// The guard makes the script do nothing in a page without the bridge, and runCallback ignores a
// number that is no longer registered. Handler 3, event "tick", id 7 and a null payload give the
// call runCallback(3,{"event":"tick","id":7,"payload":null}).
std::string event_delivery_script(std::uint64_t handler, std::string_view event, std::uint64_t id,
                                  const nlohmann::json& payload) {
    nlohmann::json data = {{"event", std::string(event)}, {"id", id}, {"payload", payload}};
    // ASCII-only JSON is valid script text whatever the payload holds.
    std::string text = data.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return "window.__ZUNO_BRIDGE__&&window.__ZUNO_BRIDGE__.runCallback(" + std::to_string(handler) +
           "," + text + ");";
}

}  // namespace zf
