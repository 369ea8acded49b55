// The Linux service manager: service N is the systemd unit "N.service" on the system bus. States,
// error codes and their texts are the Win32 ones, so the algorithms and their messages are the
// same on both platforms.

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "services/service_manager.h"

namespace zuno::services {
namespace {

// The Win32 codes this backend can report. Each needs a text in message_for, or the user sees the
// bare number without an explanation.
constexpr std::uint32_t kAccessDenied = 5;
constexpr std::uint32_t kInvalidName = 123;
constexpr std::uint32_t kServiceRequestTimeout = 1053;
constexpr std::uint32_t kServiceAlreadyRunning = 1056;
constexpr std::uint32_t kServiceDisabled = 1058;
constexpr std::uint32_t kServiceDoesNotExist = 1060;
constexpr std::uint32_t kServiceCannotAcceptControl = 1061;
constexpr std::uint32_t kServiceNotActive = 1062;
constexpr std::uint32_t kExceptionInService = 1064;
constexpr std::uint32_t kRpcServerUnavailable = 1722;

// The states that win32_state can give besides 0; systemd's unit states have no match for the
// paused ones.
constexpr std::uint32_t kStopped = 1;
constexpr std::uint32_t kStartPending = 2;
constexpr std::uint32_t kStopPending = 3;
constexpr std::uint32_t kRunning = 4;

// Jobs and unit loading go to the manager object at kManagerPath. Properties are read from the
// unit's own object, whose path LoadUnit returns, through kUnitInterface.
constexpr const char* kDestination = "org.freedesktop.systemd1";
constexpr const char* kManagerPath = "/org/freedesktop/systemd1";
constexpr const char* kManagerInterface = "org.freedesktop.systemd1.Manager";
constexpr const char* kUnitInterface = "org.freedesktop.systemd1.Unit";

// Like Win32's, the last error belongs to the calling thread.
thread_local std::uint32_t last_error_code = 0;

// A manager handle has no unit; a service handle keeps its own reference to the bus.
struct OpenBus {
    // Behind a handle this is one counted reference, which close_handle gives back.
    sd_bus* bus;
    // The full unit name with its suffix, as the Manager methods expect it.
    std::string unit;
    // The unit's object path on the bus, needed for reading its properties.
    std::string path;
};

// Does no checking: the handle must come from this manager and still be open. Zero would be a null
// reference, so callers test for it first.
OpenBus& open_bus(Handle handle) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a handle is the open bus's address by design
    return *reinterpret_cast<OpenBus*>(handle);
}

// Takes a positive errno. The connection errors, among them ENOENT for a bus socket that is not
// there, all become "RPC server unavailable"; an unlisted value becomes the general service
// exception.
std::uint32_t code_for_errno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return kAccessDenied;
        case ETIMEDOUT:
            return kServiceRequestTimeout;
        case ENOENT:
        case ECONNREFUSED:
        case ECONNRESET:
        case ENOTCONN:
        case EHOSTUNREACH:
        case ENXIO:
        case ESHUTDOWN:
            return kRpcServerUnavailable;
        default:
            return kExceptionInService;
    }
}

// Records the Win32 code for a failed bus call and returns false.
bool fail(int result, const sd_bus_error* error) {
    // The named systemd errors are tested first because their errno would lose the difference
    // between a missing and a masked unit. A null `error` matches neither name and falls through
    // to the last branch.
    if (sd_bus_error_has_name(error, "org.freedesktop.systemd1.NoSuchUnit")) {
        last_error_code = kServiceDoesNotExist;
    } else if (sd_bus_error_has_name(error, "org.freedesktop.systemd1.UnitMasked")) {
        last_error_code = kServiceDisabled;
    } else {
        // Prefers the errno of the bus error and otherwise uses the call's own result, which
        // sd-bus returns negated: -EACCES gives EACCES and so code 5.
        const int from_error = sd_bus_error_is_set(error) ? sd_bus_error_get_errno(error) : 0;
        last_error_code = code_for_errno(from_error != 0 ? from_error : -result);
    }
    return false;
}

// Returns false so that a refusal can set its code and leave in one statement.
bool fail_with(std::uint32_t code) {
    last_error_code = code;
    return false;
}

// Unit names allow letters, digits and ":_.-", and "@" between a non-empty prefix and a
// non-empty instance; anything else (a "/", a blank, a non-ASCII letter) is not a unit name.
bool unit_from_service_name(std::u16string_view name, std::string& unit) {
    constexpr std::string_view kSuffix = ".service";
    constexpr std::size_t kUnitNameMax = 255;
    const std::size_t at = name.find(u'@');
    // The suffix takes 8 of the 255 characters, so a name may have at most 247. Counting UTF-16
    // units is enough, because each allowed character is one byte in the unit name.
    if (name.empty() || name.size() + kSuffix.size() > kUnitNameMax) return false;
    // "getty@tty1" passes, while "@tty1", "getty@" and "a@b@c" are turned down.
    if (at != std::u16string_view::npos &&
        (at == 0 || at + 1 == name.size() || name.find(u'@', at + 1) != name.npos)) {
        return false;
    }
    unit.clear();
    for (const char16_t c : name) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                             (c >= u'0' && c <= u'9') || c == u':' || c == u'_' || c == u'.' ||
                             c == u'-' || c == u'@';
        // `unit` may hold part of the name at this point, so callers must not use it after false.
        // The cast below loses nothing, as only ASCII gets past this test.
        if (!allowed) return false;
        unit.push_back(static_cast<char>(c));
    }
    // Added even when the name already ends in it: "a.service" becomes "a.service.service".
    unit += kSuffix;
    return true;
}

// On failure `value` is left untouched and the last error is set.
bool read_unit_property(const OpenBus& service, const char* property, std::string& value) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    char* text = nullptr;
    const int r = sd_bus_get_property_string(service.bus, kDestination, service.path.c_str(),
                                             kUnitInterface, property, &error, &text);
    // fail must read the bus error before it is freed on the next line.
    const bool ok = r >= 0 || fail(r, &error);
    sd_bus_error_free(&error);
    if (ok) value = text;
    // sd-bus hands over an allocated string that the caller frees. After a failed call it is still
    // null, which free accepts.
    std::free(text);
    return ok;
}

// A failed unit counts as stopped, so it can be started again. An unlisted word gives 0, which
// service_state_text shows as "Unknown (0)" and which neither start_service nor control_stop turns
// down.
std::uint32_t win32_state(const std::string& active_state) {
    if (active_state == "active" || active_state == "reloading" || active_state == "refreshing") {
        return kRunning;
    }
    if (active_state == "activating") return kStartPending;
    if (active_state == "deactivating") return kStopPending;
    if (active_state == "inactive" || active_state == "failed") return kStopped;
    return 0;
}

// Calls a Manager method taking the unit name and the job mode "replace".
bool queue_job(const OpenBus& service, const char* method) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int r = sd_bus_call_method(service.bus, kDestination, kManagerPath, kManagerInterface,
                                     method, &error, &reply, "ss", service.unit.c_str(), "replace");
    const bool ok = r >= 0 || fail(r, &error);
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    return ok;
}

class SystemdServiceManager final : public ServiceManager {
  public:
    // The access mask has no use here: systemd decides about permission when a method is called,
    // and a denial then comes back as code 5.
    Handle open_sc_manager(std::uint32_t) override {
        sd_bus* bus = nullptr;
        const int r = sd_bus_open_system(&bus);
        if (r < 0) {
            fail(r, nullptr);
            return kNoHandle;
        }
        return reinterpret_cast<Handle>(new OpenBus{bus, {}, {}});
    }

    // Loading a unit that has no file still gives its object, with the load state "not-found".
    Handle open_service(Handle manager, std::u16string_view name, std::uint32_t) override {
        // Borrows the manager's bus without counting a reference, so the failure exits below have
        // nothing to release.
        OpenBus service{open_bus(manager).bus, {}, {}};
        if (!unit_from_service_name(name, service.unit)) {
            fail_with(kInvalidName);
            return kNoHandle;
        }
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        int r = sd_bus_call_method(service.bus, kDestination, kManagerPath, kManagerInterface,
                                   "LoadUnit", &error, &reply, "s", service.unit.c_str());
        const char* path = nullptr;
        if (r >= 0) r = sd_bus_message_read(reply, "o", &path);
        const bool loaded = r >= 0 || fail(r, &error);
        // `path` points into the reply, so it must be copied before the reply is released.
        if (loaded) service.path = path;
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
        std::string load_state;
        if (!loaded || !read_unit_property(service, "LoadState", load_state)) return kNoHandle;
        // Only this load state is refused; a unit in another state, such as a masked one, opens
        // and may fail later when a job is queued.
        if (load_state == "not-found") {
            fail_with(kServiceDoesNotExist);
            return kNoHandle;
        }
        // Taken after the last failure exit, so no exit leaks it. It lets the service handle
        // outlive the manager handle it was opened from.
        sd_bus_ref(service.bus);
        return reinterpret_cast<Handle>(new OpenBus(std::move(service)));
    }

    bool start_service(Handle service) override {
        std::uint32_t state = 0;
        if (!query_current_state(service, state)) return false;
        // systemd accepts a start for a unit that is already active, so the Win32 refusal has to
        // be made here. With it run_command can answer "is already running".
        if (state == kRunning || state == kStartPending) return fail_with(kServiceAlreadyRunning);
        return queue_job(open_bus(service), "StartUnit");
    }

    bool control_stop(Handle service) override {
        std::uint32_t state = 0;
        if (!query_current_state(service, state)) return false;
        // The same for stopping: systemd would accept it for an inactive unit, whereas Win32
        // reports 1062.
        if (state == kStopped) return fail_with(kServiceNotActive);
        // A service in transition refuses the stop, as under Win32; no job is queued and the
        // caller has to try again later.
        if (state == kStartPending || state == kStopPending) {
            return fail_with(kServiceCannotAcceptControl);
        }
        return queue_job(open_bus(service), "StopUnit");
    }

    // Asks systemd anew on each call. `state` is written only on success, and may then be 0 for an
    // unlisted unit state.
    bool query_current_state(Handle service, std::uint32_t& state) override {
        std::string active_state;
        if (!read_unit_property(open_bus(service), "ActiveState", active_state)) return false;
        state = win32_state(active_state);
        return true;
    }

    // Gives back one bus reference, so the connection lasts until its last handle is closed. The
    // handle is dead afterwards and must not be closed again.
    void close_handle(Handle handle) override {
        OpenBus* open = &open_bus(handle);
        sd_bus_unref(open->bus);
        delete open;
    }

    // Must be called on the thread where the call failed. A successful call does not clear the
    // code, so it means something only after a failure.
    std::uint32_t last_error() const override { return last_error_code; }

    std::optional<std::string> message_for(std::uint32_t hresult) const override {
        // Only HRESULTs built from Win32 codes have texts here: 0x80070005 is looked up as 5,
        // while a value with another upper half gets nothing.
        if ((hresult & 0xFFFF0000u) != 0x80070000u) return std::nullopt;
        switch (hresult & 0xFFFFu) {
            case kAccessDenied:
                return "Access is denied.";
            case kInvalidName:
                return "The filename, directory name, or volume label syntax is incorrect.";
            case kServiceRequestTimeout:
                return "The service did not respond to the start or control request in a "
                       "timely fashion.";
            case kServiceAlreadyRunning:
                return "An instance of the service is already running.";
            case kServiceDisabled:
                return "The service cannot be started, either because it is disabled or because "
                       "it has no enabled devices associated with it.";
            case kServiceDoesNotExist:
                return "The specified service does not exist as an installed service.";
            case kServiceCannotAcceptControl:
                return "The service cannot accept control messages at this time.";
            case kServiceNotActive:
                return "The service has not been started.";
            case kExceptionInService:
                return "An exception occurred in the service when handling the control request.";
            case kRpcServerUnavailable:
                return "The RPC server is unavailable.";
            default:
                return std::nullopt;
        }
    }
};

}  // namespace

// Made once, even if several threads ask first at the same moment. The object has no fields: open
// connections live behind the handles and error codes in each thread, so overlapping calls share
// nothing through it.
ServiceManager& platform_service_manager() {
    static SystemdServiceManager manager;
    return manager;
}

}  // namespace zuno::services
