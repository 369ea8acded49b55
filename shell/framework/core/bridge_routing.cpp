// How a page's command reaches whoever answers it: built-in commands ("plugin:" + set + "|" +
// command) pass the access control and go to the framework's own handlers or to the plug-in of
// that set; all other names go to the application's invoke handler.

#include "app_core.h"
#include "page_bridge.h"

namespace zf {
namespace {

// Turns messages from pages into Invoke values, has them answered, and keeps the subscriptions
// through which events travel back to pages. listen fills listeners_, deliver_to reads it, and
// unlisten and page_loaded remove entries. That table and kept_events_ belong to the main thread,
// so emit, callable from any thread, only queues a closure that touches them later. Queued
// closures hold the core weakly and do nothing once it is gone.
constexpr std::string_view kBuiltinPrefix = "plugin:";

std::string not_found(const std::string& command) {
    return "Command " + command + " not found";
}

// The value under `key` when it is of the kind `is_kind` tests; an error naming the key, the
// kind and the command otherwise.
Expected<nlohmann::json> typed_arg(std::string_view command, std::string_view key,
                                   const Invoke& invoke, bool (nlohmann::json::*is_kind)() const,
                                   std::string_view kind) {
    auto it = invoke.args.find(key);
    // The end test must come first, as the iterator is dereferenced after it. A JSON null fails
    // the kind test, so it gives the same error as a missing key.
    if (it == invoke.args.end() || !((*it).*is_kind)())
        return Error{"command " + std::string(command) + " needs the " + std::string(kind) +
                         " argument '" + std::string(key) + "'",
                     ErrorKind::invalid_argument};
    return *it;
}

Expected<std::uint64_t> command_arg_id(std::string_view command, std::string_view key,
                                       const Invoke& invoke) {
    auto value =
        typed_arg(command, key, invoke, &nlohmann::json::is_number_unsigned, "whole number");
    if (!value.is_ok()) return value.failure();
    return value.value().get<std::uint64_t>();
}

}  // namespace

Expected<std::string> command_arg_string(std::string_view command, std::string_view key,
                                         const Invoke& invoke) {
    auto value = typed_arg(command, key, invoke, &nlohmann::json::is_string, "text");
    if (!value.is_ok()) return value.failure();
    return value.value().get<std::string>();
}

Expected<Window> command_arg_webview_window(const Invoke& invoke) {
    if (!invoke.window)
        return Error{"command " + invoke.command + " was not called from a window",
                     ErrorKind::refused};
    return *invoke.window;
}

std::optional<Window> AppCore::window_by_id(std::uint32_t id) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    auto it = windows_.find(id);
    if (it == windows_.end()) return std::nullopt;
    return Window(weak_from_this(), it->second, id);
}

void AppCore::page_message(std::uint32_t window, std::string_view message,
                           std::shared_ptr<PageReply> reply) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    std::weak_ptr<AppCore> weak = weak_from_this();
    // The resolver can outlive this call, so it holds the core weakly; its posting function
    // returns false once the core is gone or the queue is closed.
    InvokeResolver resolver(std::move(reply), [weak](std::function<void()> fn) {
        auto core = weak.lock();
        return core && core->post(std::move(fn));
    });
    auto parsed = parse_bridge_message(message);
    if (!parsed.is_ok()) return resolver.reject(parsed.error());
    // The Invoke gets a copy of the resolver; the local one stays usable for the rejection below.
    Invoke invoke{std::move(parsed.value().command), std::move(parsed.value().args),
                  window_by_id(window), resolver};
    if (invoke.command.starts_with(kBuiltinPrefix)) return route_builtin_command(std::move(invoke));
    // Copied because the handler takes the Invoke by value, and the name is still needed if it
    // returns false.
    std::string command = invoke.command;
    if (!invoke_ || !invoke_(std::move(invoke))) resolver.reject(not_found(command));
}

// Fails closed: without an access object in the context, every built-in command is refused. The
// check comes before any dispatch, with an empty label when there is no calling window.
void AppCore::route_builtin_command(Invoke invoke) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    const std::string& command = invoke.command;
    std::string label = invoke.window ? invoke.window->label() : std::string();
    Status allowed =
        context_.access
            ? context_.access->check(command, label)
            : Status(Error{"Command " + command + " not allowed by ACL", ErrorKind::refused});
    if (!allowed.is_ok()) return invoke.resolver.reject(allowed.message());

    // "plugin:event|listen" leaves "event|listen": the bar is at 5, the set is "event" and the
    // name "listen". Without a bar the set is the whole rest and the name is empty; npos + 1 would
    // wrap to 0 and repeat the rest as the name. Both views point into invoke.command, which must
    // stay unchanged while they are used.
    std::string_view rest = std::string_view(command).substr(kBuiltinPrefix.size());
    auto bar = rest.find('|');
    std::string_view set = rest.substr(0, bar);
    std::string_view name =
        bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    // Tested before the plug-ins, so a plug-in called "event" never receives these two commands.
    if (set == "event" && name == "listen") return listen(invoke);
    if (set == "event" && name == "unlisten") return unlisten(invoke);
    for (auto& plugin : plugins_)
        if (plugin->name() == set && plugin->handle_command(name, invoke)) return;
    invoke.resolver.reject(not_found(command));
}

void AppCore::listen(Invoke& invoke) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    auto event = command_arg_string(invoke.command, "event", invoke);
    if (!event.is_ok()) return invoke.resolver.reject(event.error());
    auto handler = command_arg_id(invoke.command, "handler", invoke);
    if (!handler.is_ok()) return invoke.resolver.reject(handler.error());
    if (!invoke.window) return invoke.resolver.reject(command_arg_webview_window(invoke).error());
    // The target says which emitters the page wants to hear; the application's emit reaches
    // every target, so any target hears it.
    std::uint64_t id = next_event_id_++;
    // The window id stored here is what unlisten compares and what drop_listeners selects by.
    listeners_[id] = Listener{invoke.window->id_, event.value(), handler.value()};
    invoke.resolver.resolve(std::to_string(id));
    // A kept event follows the answer, so the page knows its subscription when it hears it.
    if (auto kept = kept_events_.extract(event.value())) {
        std::weak_ptr<AppCore> weak = weak_from_this();
        // extract has already removed the event, so only this first listener gets it. Delivery
        // goes by id, and deliver_to ignores the id if the subscription has ended by then.
        post([weak, id, event = std::move(kept.key()), payload = std::move(kept.mapped())] {
            if (auto core = weak.lock()) core->deliver_to(id, event, payload);
        });
    }
}

void AppCore::unlisten(Invoke& invoke) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    auto event = command_arg_string(invoke.command, "event", invoke);
    if (!event.is_ok()) return invoke.resolver.reject(event.error());
    auto id = command_arg_id(invoke.command, "eventId", invoke);
    if (!id.is_ok()) return invoke.resolver.reject(id.error());
    // Only the page that subscribed can release the subscription.
    auto it = listeners_.find(id.value());
    // An unknown id, another window's id or a different event name removes nothing, yet the call
    // still resolves with null, so repeating an unlisten is harmless.
    if (it != listeners_.end() && invoke.window && it->second.window == invoke.window->id_ &&
        it->second.event == event.value())
        listeners_.erase(it);
    invoke.resolver.resolve("null");
}

// Success means the event was queued, not that a page heard it.
Status AppCore::emit(std::string event, nlohmann::json payload,
                     std::optional<std::string> while_window, Unheard unheard) {
    std::weak_ptr<AppCore> weak = weak_from_this();
    if (!post([weak, event = std::move(event), payload = std::move(payload),
               while_window = std::move(while_window), unheard] {
            auto core = weak.lock();
            // Checked at delivery because the window table is main-thread state. A missing window
            // drops the event even when unheard is kept.
            if (!core || (while_window && !core->window_by_label(*while_window))) return;
            // Keeps one payload per event name: after unheard payloads 1 and 2, the first listener
            // gets 2.
            if (!core->deliver_event(event, payload) && unheard == Unheard::kept)
                core->kept_events_[event] = payload;
        }))
        return Error{"the event loop has ended"};
    return {};
}

// Nothing called in the loop may add or remove listeners synchronously, since erasing the current
// entry would invalidate the iterator. A matching listener counts as heard even if its script
// could not be run.
bool AppCore::deliver_event(const std::string& event, const nlohmann::json& payload) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    bool heard = false;
    for (auto& [id, listener] : listeners_)
        if (listener.event == event) {
            deliver_to(id, event, payload);
            heard = true;
        }
    return heard;
}

void AppCore::deliver_to(std::uint64_t id, const std::string& event,
                         const nlohmann::json& payload) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    // A page that can no longer run the script is being replaced or closed: nobody hears.
    (void)backend_->eval(it->second.window,
                         event_delivery_script(it->second.handler, event, id, payload));
}

// The window keeps its id across pages, so entries left behind would send the old page's callback
// numbers to the new page.
void AppCore::page_loaded(std::uint32_t window) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    drop_listeners(window);
}

void AppCore::drop_listeners(std::uint32_t window) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    // Kept events are stored by name, not by window, so they survive this and still wait for a
    // listener.
    std::erase_if(listeners_,
                  [window](const auto& entry) { return entry.second.window == window; });
}

}  // namespace zf
