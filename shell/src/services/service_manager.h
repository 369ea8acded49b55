#pragma once
// The few Service Control Manager calls that service control needs, in the Win32 shape. The
// algorithms (service_control.h) are written once over this; each platform backend supplies
// the calls: the real advapi32 ones on Windows, systemd units over D-Bus on Linux.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zuno::services {

using Handle = std::uintptr_t;  // 0 and all ones mean "no handle", as in Win32
inline constexpr Handle kNoHandle = 0;
inline constexpr Handle kInvalidHandle = ~Handle{0};

inline constexpr std::uint32_t kScManagerConnect = 0x0001;
inline constexpr std::uint32_t kServiceQueryConfig = 0x0001;
inline constexpr std::uint32_t kServiceQueryStatus = 0x0004;
inline constexpr std::uint32_t kServiceStart = 0x0010;
inline constexpr std::uint32_t kServiceStop = 0x0020;

class ServiceManager {
public:
    virtual ~ServiceManager() = default;

    // Each call that fails leaves its error code for last_error(), as the thread's last error.
    virtual Handle open_sc_manager(std::uint32_t access) = 0;
    virtual Handle open_service(Handle manager, std::u16string_view name,
                                std::uint32_t access) = 0;
    virtual bool start_service(Handle service) = 0;
    virtual bool control_stop(Handle service) = 0;
    // The current state of the process status record (1 stopped ... 7 paused).
    virtual bool query_current_state(Handle service, std::uint32_t& state) = 0;
    virtual void close_handle(Handle handle) = 0;
    virtual std::uint32_t last_error() const = 0;
    // The system's message for an HRESULT, default language, inserts ignored; nothing when the
    // system has none.
    virtual std::optional<std::string> message_for(std::uint32_t hresult) const = 0;
};

// The platform's service manager, made on first use.
ServiceManager& platform_service_manager();

}  // namespace zuno::services
