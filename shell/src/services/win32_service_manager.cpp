// The Service Control Manager calls of service control on Windows: advapi32 itself.
#include <windows.h>

#include <cstring>
#include <string>

#include "services/service_manager.h"

namespace zuno::services {
namespace {

// A failed call's code is kept per thread right away, so that the closing calls that follow a
// failure (whose own outcome is ignored) cannot change what last_error() reports.
thread_local std::uint32_t failed_call_error = 0;

SC_HANDLE sc(Handle handle) {
    return reinterpret_cast<SC_HANDLE>(handle);
}

Handle handle_or_failure(SC_HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) failed_call_error = GetLastError();
    return reinterpret_cast<Handle>(handle);
}

bool succeeded(BOOL ok) {
    if (!ok) failed_call_error = GetLastError();
    return ok != FALSE;
}

std::string utf8(const wchar_t* text, int length) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

class Win32ServiceManager final : public ServiceManager {
  public:
    Handle open_sc_manager(std::uint32_t access) override {
        return handle_or_failure(OpenSCManagerW(nullptr, nullptr, access));
    }

    Handle open_service(Handle manager, std::u16string_view name, std::uint32_t access) override {
        // The call takes the name up to its first NUL: a name holding one would open another
        // service than the one named, so it is no valid name.
        if (name.find(u'\0') != std::u16string_view::npos) {
            failed_call_error = ERROR_INVALID_NAME;
            return kNoHandle;
        }
        std::wstring wide(name.begin(), name.end());  // UTF-16 units, NUL-terminated by wstring
        return handle_or_failure(OpenServiceW(sc(manager), wide.c_str(), access));
    }

    bool start_service(Handle service) override {
        return succeeded(StartServiceW(sc(service), 0, nullptr));
    }

    bool control_stop(Handle service) override {
        SERVICE_STATUS status{};
        return succeeded(ControlService(sc(service), SERVICE_CONTROL_STOP, &status));
    }

    bool query_current_state(Handle service, std::uint32_t& state) override {
        static_assert(sizeof(SERVICE_STATUS_PROCESS) == 36);
        BYTE buffer[sizeof(SERVICE_STATUS_PROCESS)]{};
        DWORD needed = 0;
        if (!succeeded(QueryServiceStatusEx(sc(service), SC_STATUS_PROCESS_INFO, buffer,
                                            sizeof buffer, &needed))) {
            return false;
        }
        SERVICE_STATUS_PROCESS status;
        std::memcpy(&status, buffer, sizeof status);
        state = status.dwCurrentState;
        return true;
    }

    void close_handle(Handle handle) override { CloseServiceHandle(sc(handle)); }

    std::uint32_t last_error() const override { return failed_call_error; }

    std::optional<std::string> message_for(std::uint32_t hresult) const override {
        // Language 0 is the system's default order (neutral, thread, user, system, English),
        // so a message missing in the user's language still comes in another.
        wchar_t* text = nullptr;
        DWORD length =
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, hresult, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        if (length == 0) return std::nullopt;
        std::string message = utf8(text, static_cast<int>(length));
        LocalFree(text);
        return message;
    }
};

}  // namespace

ServiceManager& platform_service_manager() {
    static Win32ServiceManager manager;
    return manager;
}

}  // namespace zuno::services
