#include "services/service_control.h"

#include <cstdio>
#include <optional>
#include <utility>

// Kept free of platform headers: the same algorithms build for Windows and for Linux.

namespace zuno::services {
namespace {

constexpr std::uint32_t kAccessForStop = kServiceStop | kServiceQueryStatus;
constexpr std::uint32_t kAccessForStart = kServiceStart | kServiceQueryStatus;
constexpr std::uint32_t kAccessForQuery = kServiceQueryStatus | kServiceQueryConfig;
constexpr std::uint32_t kStateStopped = 1;
constexpr std::uint32_t kStateRunning = 4;

bool is_valid(Handle handle) {
    return handle != kNoHandle && handle != kInvalidHandle;
}

// Malformed sequences become U+FFFD, so a bad name reaches the manager as a name it rejects.
std::u16string utf16_from_utf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        std::size_t taken = 1;
        for (; length > 1 && taken < length && i + taken < text.size(); ++taken) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            if ((next & 0xC0) != 0x80) break;
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        const bool valid = length != 0 && taken == length && code >= least[length] &&
                           code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            out.push_back(u'\uFFFD');
        } else if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        i += taken;
    }
    return out;
}

std::string hex_code(std::uint32_t hresult) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hresult));
    return text;
}

std::string system_message(const ServiceManager& manager, std::uint32_t hresult) {
    std::string message = manager.message_for(hresult).value_or("");
    const auto end = message.find_last_not_of(" \t\r\n\v\f");
    message.erase(end == std::string::npos ? 0 : end + 1);
    return message;
}

// A double-quoted string with quotes, backslashes and control characters (C0, DEL, C1)
// written as backslash escapes.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned control = 0x100;  // none
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) control = next;
        } else if (c < 0x20 || c == 0x7F) {
            control = c;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\0') {
            out += "\\0";
        } else if (control != 0x100) {
            char escape[10];
            std::snprintf(escape, sizeof escape, "\\u{%x}", control);
            out += escape;
            if (control >= 0x80) ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void append_json_string(std::string& writer, std::string_view text) {
    writer += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                writer += "\\\"";
                break;
            case '\\':
                writer += "\\\\";
                break;
            case '\b':
                writer += "\\b";
                break;
            case '\f':
                writer += "\\f";
                break;
            case '\n':
                writer += "\\n";
                break;
            case '\r':
                writer += "\\r";
                break;
            case '\t':
                writer += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escape[7];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    writer += escape;
                } else {
                    writer += ch;
                }
        }
    }
    writer += '"';
}

const char* json_bool(bool value) {
    return value ? "true" : "false";
}

// The open manager and service of one call, closed service first whichever way the call ends.
class OpenHandles {
  public:
    explicit OpenHandles(ServiceManager& manager) : manager_(manager) {}
    OpenHandles(const OpenHandles&) = delete;
    OpenHandles& operator=(const OpenHandles&) = delete;
    ~OpenHandles() {
        if (is_valid(service_)) manager_.close_handle(service_);
        if (is_valid(sc_manager_)) manager_.close_handle(sc_manager_);
    }

    // The error text when the manager or the service cannot be opened.
    std::optional<std::string> open(std::string_view name, std::uint32_t access) {
        sc_manager_ = manager_.open_sc_manager(kScManagerConnect);
        if (!is_valid(sc_manager_)) return "Failed to open SCM: " + last_error_text();
        service_ = manager_.open_service(sc_manager_, utf16_from_utf8(name), access);
        if (!is_valid(service_)) {
            return "Failed to open service '" + std::string(name) + "': " + last_error_text();
        }
        return std::nullopt;
    }

    Handle service() const { return service_; }

  private:
    std::string last_error_text() const {
        return plain_error_text(manager_, hresult_from_last_error(manager_.last_error()));
    }

    ServiceManager& manager_;
    Handle sc_manager_ = kNoHandle;
    Handle service_ = kNoHandle;
};

struct Command {
    std::uint32_t access;
    bool (ServiceManager::*send)(Handle);
    std::uint32_t wanted_state;
    const char* verb;          // "stop", "start"
    const char* already_text;  // "stopped", "running"
};

zf::Expected<ServiceActionResult> run_command(ServiceManager& manager, std::string_view name,
                                              const Command& command) {
    OpenHandles handles(manager);
    if (auto error = handles.open(name, command.access)) return zf::Error{std::move(*error)};
    const std::string quoted_name = "'" + std::string(name) + "'";
    if ((manager.*command.send)(handles.service())) {
        return ServiceActionResult{true,
                                   "Service " + quoted_name + " " + command.verb + " command sent"};
    }
    const std::uint32_t refused = hresult_from_last_error(manager.last_error());
    std::uint32_t state = 0;
    if (!manager.query_current_state(handles.service(), state)) state = 0;
    if (state == command.wanted_state) {
        return ServiceActionResult{
            true, "Service " + quoted_name + " is already " + command.already_text};
    }
    return ServiceActionResult{false, "Failed to " + std::string(command.verb) + " service " +
                                          quoted_name + ": " +
                                          detailed_error_text(manager, refused)};
}

}  // namespace

std::string service_state_text(std::uint32_t state) {
    static const char* const texts[] = {"Stopped",    "Starting", "Stopping", "Running",
                                        "Continuing", "Pausing",  "Paused"};
    if (state >= 1 && state <= 7) return texts[state - 1];
    return "Unknown (" + std::to_string(state) + ")";
}

std::uint32_t hresult_from_last_error(std::uint32_t last_error) {
    if (last_error == 0 || (last_error & 0x80000000u) != 0) return last_error;
    return 0x80070000u | (last_error & 0xFFFFu);
}

std::string plain_error_text(const ServiceManager& manager, std::uint32_t hresult) {
    const std::string message = system_message(manager, hresult);
    if (message.empty()) return hex_code(hresult);
    return message + " (" + hex_code(hresult) + ")";
}

std::string detailed_error_text(const ServiceManager& manager, std::uint32_t hresult) {
    return "Err(Error { code: HRESULT(" + hex_code(hresult) +
           "), message: " + quoted(system_message(manager, hresult)) + " })";
}

zf::Expected<ServiceActionResult> stop_windows_service(ServiceManager& manager,
                                                       std::string_view name) {
    return run_command(
        manager, name,
        {kAccessForStop, &ServiceManager::control_stop, kStateStopped, "stop", "stopped"});
}

zf::Expected<ServiceActionResult> start_windows_service(ServiceManager& manager,
                                                        std::string_view name) {
    return run_command(
        manager, name,
        {kAccessForStart, &ServiceManager::start_service, kStateRunning, "start", "running"});
}

zf::Expected<ServiceStatus> query_windows_service(ServiceManager& manager, std::string_view name) {
    OpenHandles handles(manager);
    if (auto error = handles.open(name, kAccessForQuery)) return zf::Error{std::move(*error)};
    std::uint32_t state = 0;
    if (!manager.query_current_state(handles.service(), state)) {
        return zf::Error{"Failed to query service status"};
    }
    return ServiceStatus{std::string(name), std::string(name), service_state_text(state),
                         state == kStateRunning};
}

zf::Expected<ServiceActionResult> stop_windows_service(std::string_view name) {
    return stop_windows_service(platform_service_manager(), name);
}

zf::Expected<ServiceActionResult> start_windows_service(std::string_view name) {
    return start_windows_service(platform_service_manager(), name);
}

zf::Expected<ServiceStatus> query_windows_service(std::string_view name) {
    return query_windows_service(platform_service_manager(), name);
}

void serialize_service_status(const ServiceStatus& status, std::string& writer) {
    writer += "{\"name\":";
    append_json_string(writer, status.name);
    writer += ",\"display_name\":";
    append_json_string(writer, status.display_name);
    writer += ",\"status\":";
    append_json_string(writer, status.status);
    writer += ",\"running\":";
    writer += json_bool(status.running);
    writer += '}';
}

std::string json_encode_service_status(const ServiceStatus& status) {
    std::string writer;
    serialize_service_status(status, writer);
    return writer;
}

std::string json_encode_service_list(const std::vector<ServiceStatus>& list) {
    std::string writer = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != 0) writer += ',';
        serialize_service_status(list[i], writer);
    }
    return writer + "]";
}

std::string service_action_result_json(const ServiceActionResult& result) {
    std::string writer = "{\"success\":";
    writer += json_bool(result.success);
    writer += ",\"message\":";
    append_json_string(writer, result.message);
    return writer + "}";
}

}  // namespace zuno::services
