// A minimal Windows service for the service control tests: it runs until it is told to stop.
// Started with the argument "slow" (in its registered command line) it stays in the start
// pending state for a while first and accepts no stop then, as a real slow service does.
#include <windows.h>

#include <cwchar>

namespace {

SERVICE_STATUS_HANDLE status_handle = nullptr;
HANDLE stop_requested = nullptr;
bool slow_start = false;

void report(DWORD state, DWORD accepted_controls) {
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = accepted_controls;
    status.dwWaitHint = 10000;
    SetServiceStatus(status_handle, &status);
}

DWORD WINAPI handle_control(DWORD control, DWORD, void*, void*) {
    if (control != SERVICE_CONTROL_STOP) return ERROR_CALL_NOT_IMPLEMENTED;
    report(SERVICE_STOP_PENDING, 0);
    SetEvent(stop_requested);
    return NO_ERROR;
}

void WINAPI service_main(DWORD, wchar_t**) {
    status_handle = RegisterServiceCtrlHandlerExW(L"", handle_control, nullptr);
    if (status_handle == nullptr) return;
    stop_requested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (slow_start) {
        report(SERVICE_START_PENDING, 0);
        Sleep(2000);
    }
    report(SERVICE_RUNNING, SERVICE_ACCEPT_STOP);
    WaitForSingleObject(stop_requested, INFINITE);
    report(SERVICE_STOPPED, 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    slow_start = argc > 1 && std::wcscmp(argv[1], L"slow") == 0;
    wchar_t own_process[] = L"";  // the name is not looked at for a service of its own process
    SERVICE_TABLE_ENTRYW table[] = {{own_process, service_main}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherW(table) ? 0 : 1;
}
